/*
 * Loads the QML media element into a real Qt Quick window and drives it both as a markup item and
 * through the platform's element interface. The fixture sets up the application, UI executor and
 * media module; the page struct loads the markup and shows it on request. Because Qt work happens
 * on this same thread, tests wait by pumping the event loop until a condition holds. One test
 * checks behaviour offscreen with video output disabled, the other grabs pixels from an X window.
 * Messages logged by Qt are collected, and both tests end by requiring that there were none above
 * the info level.
 */
#include "platform/linux/mpv/MediaPlayerElementItem.h"

#include "platform/Runtime.h"
#include "platform/linux/mpv/MediaModule.h"
#include "platform/linux/qt/ElementAdapters.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/media/MediaPlayerElement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace Platform::Media;

namespace {

// Qt's message handler is a plain function without captures, so the list has to be reachable from
// a function.
std::vector<std::string>& Warnings()
{
    static std::vector<std::string> warnings;
    return warnings;
}

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings and worse are kept; debug and info messages are dropped and do not fail a test.
    if (type != QtDebugMsg && type != QtInfoMsg)
        Warnings().push_back(message.toStdString());
}

// One application per process: ctest runs each test in its own process, so each picks its platform.
struct QtFixture {
    // The order matters. Qt picks its platform plugin while the application is constructed, so the
    // variable is set first, and the graphics API has to be chosen before the first window exists.
    explicit QtFixture(const char* platform)
    {
        setenv("QT_QPA_PLATFORM", platform, 1);
        setenv("LUMALOOP_MPV_AO", "null", 1);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        // QGuiApplication keeps references to argc and argv, so these must outlive the
        // constructor.
        static int argc = 1;
        static char name[] = "platform_mpv_tests";
        static char* argv[] = { name, nullptr };
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(&CollectWarnings);
        ui = std::make_unique<Linux::Qt::QtUiExecutor>();
        Runtime::Install({ ui.get() });
        Linux::Mpv::MediaModule::Register();
    }
    ~QtFixture()
    {
        // Runs before the members are destroyed, so the runtime lets go of the executor while it
        // still exists. After that, ui is destroyed before app because it is declared later.
        Runtime::Reset();
        qInstallMessageHandler(nullptr);
    }

    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<Linux::Qt::QtUiExecutor> ui;
};

// Pumps the event loop until the condition holds or the time is up. A sleep would not do, since
// the awaited work runs on this thread.
bool Spin(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Evaluated once more after the loop, even on success, so a condition has to remain true when
    // asked twice in a row.
    return condition();
}

MediaPlaybackItemPtr Clip(const std::string& name)
{
    auto file = std::make_shared<Storage::StorageFile>(std::string(LUMALOOP_TEST_CLIPS) + "/" + name + ".mp4");
    return std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromStorageFile(file));
}

// A page as a view's markup would hold the element: under other content, filling the page.
constexpr const char* Page = R"(
import QtQuick
import Lumaloop.Media 1.0
Item {
    width: 320; height: 240
    Rectangle { objectName: "instructions"; anchors.fill: parent; color: "white"; visible: false }
    MediaPlayerElement {
        objectName: "player"
        property int connectionId: 2
        anchors.fill: parent
        areTransportControlsEnabled: true
    }
}
)";

// Member order decides the teardown: the item tree goes first, then the window, then the engine
// that created the items. The item pointer refers into that tree and owns nothing.
struct LoadedPage {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QQuickItem* item = nullptr;

    LoadedPage()
    {
        window.setColor(Qt::black);
        window.resize(320, 240);
        QQmlComponent component(&engine);
        component.setData(Page, QUrl("qrc:/View/TestPage.qml"));
        // If the markup fails to load, root and item stay null. The errors are added as test
        // failures, and the tests then stop at their assertion on item.
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        for (const auto& error : component.errors())
            ADD_FAILURE() << error.toString().toStdString();
        if (!root)
            return;
        item = root->findChild<QQuickItem*>("player");
    }
    // Separate from loading, so a test can attach handlers or a source before the element appears
    // in a window.
    void Show()
    {
        // Sets the visual parent only; ownership stays with root.
        root->setParentItem(window.contentItem());
        window.show();
    }
};

} // namespace

TEST(MediaPlayerElementItem, LoadsOffscreenWithoutWarningsAndServesTheElementContract)
{
    // Set before the fixture and the page exist, so it is in place before a player can be created.
    setenv("LUMALOOP_MPV_VO", "null", 1); // the offscreen scene graph draws no video: decode only
    QtFixture qt("offscreen");
    // Held by pointer so that the page can be destroyed in the middle of the test while the
    // element is still referenced.
    auto page = std::make_unique<LoadedPage>();
    ASSERT_NE(page->item, nullptr);
    auto element = std::dynamic_pointer_cast<MediaPlayerElement>(Linux::Qt::AdaptElement(page->item));
    ASSERT_NE(element, nullptr);
    int loaded = 0;
    element->Loaded += [&](UI::UIElement& sender, const UI::RoutedEventArgs&) {
        EXPECT_EQ(&sender, element.get());
        ++loaded;
    };
    std::vector<std::pair<double, double>> presses;
    element->PointerPressed +=
        [&](UI::UIElement&, const UI::PointerRoutedEventArgs& args) { presses.emplace_back(args.x, args.y); };
    page->Show();
    EXPECT_TRUE(Spin([&] { return loaded == 1; }));

    // The source plays: the list moves on by itself.
    auto list = std::make_shared<MediaPlaybackList>();
    list->AutoRepeatEnabled(true);
    list->Items().Append(Clip("red"));
    list->Items().Append(Clip("green"));
    element->Source(list);
    EXPECT_EQ(element->Source(), list);
    EXPECT_EQ(list->CurrentItemIndex(), 0);
    // Index 1 is reached without a MoveTo, so playback itself must have advanced the list.
    EXPECT_TRUE(Spin([&] { return list->CurrentItemIndex() == 1; }));

    // Volume set through the contract comes back through mpv.
    auto player = element->MediaPlayer();
    player->Volume(0.5);
    // The new volume must show up on both sides, in the player object and in the property the
    // markup sees.
    EXPECT_TRUE(Spin([&] { return player->Volume() == 0.5 && page->item->property("volume").toDouble() == 0.5; }));

    // Transport controls: enabled by the markup, collapsed through the settings object.
    EXPECT_TRUE(page->item->property("controlsAllowed").toBool());
    auto controls = std::make_shared<MediaTransportControls>();
    controls->IsFullWindowButtonVisible(false);
    controls->IsZoomButtonVisible(false);
    controls->IsCompact(true);
    element->TransportControls(controls);
    EXPECT_EQ(element->TransportControls(), controls);
    EXPECT_FALSE(page->item->property("zoomButtonVisible").toBool());
    controls->Visibility(UI::Visibility::Collapsed);
    // The markup still enables the controls, but a collapsed settings object overrides it.
    EXPECT_FALSE(page->item->property("controlsAllowed").toBool());

    // Full window: the picture fills the window over the rest of the page, and the window goes full screen.
    auto* instructions = page->root->findChild<QQuickItem*>("instructions");
    element->IsFullWindow(true);
    EXPECT_TRUE(element->IsFullWindow());
    // The page is hidden through its opacity, not its visibility, so each child keeps its own
    // visible flag.
    EXPECT_EQ(page->root->opacity(), 0.0);
    EXPECT_EQ(page->window.visibility(), QWindow::FullScreen);
    element->IsFullWindow(false);
    EXPECT_EQ(page->root->opacity(), 1.0);
    // This rectangle was invisible in the markup and must still be so after the round trip.
    EXPECT_FALSE(instructions->isVisible());
    EXPECT_NE(page->window.visibility(), QWindow::FullScreen);

    // A press on the element is reported in its coordinates and left to the page as well.
    QPointF at(40, 30);
    // The element fills the page from the window's origin, so window and element coordinates agree
    // at (40, 30).
    QMouseEvent press(
        QEvent::MouseButtonPress, at, page->window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the result can be checked without spinning.
    QCoreApplication::sendEvent(&page->window, &press);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_pair(40.0, 30.0));

    // The element outlives its markup without playing or failing.
    page.reset();
    // With the markup gone there is no window to change, yet the element still accepts the value
    // and reports it back.
    element->IsFullWindow(true);
    EXPECT_TRUE(element->IsFullWindow());
    player->Volume(0.1);
    EXPECT_EQ(Warnings(), std::vector<std::string> {});
}

TEST(MediaPlayerElementItem, DrawsTheVideoIntoTheWindowUnderXvfb)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // Clears a null video output inherited from the environment, since this test needs real
    // frames.
    unsetenv("LUMALOOP_MPV_VO");
    QtFixture qt("xcb");
    LoadedPage page;
    ASSERT_NE(page.item, nullptr);
    auto* element = qobject_cast<Linux::Mpv::MediaPlayerElementItem*>(page.item);
    auto list = std::make_shared<MediaPlaybackList>();
    list->AutoRepeatEnabled(true);
    list->Items().Append(Clip("red"));
    list->Items().Append(Clip("green"));
    element->SourceList(list);
    page.Show();
    // Grabs the window repeatedly until the middle pixel passes the colour test. The last colour
    // seen is kept outside the lambda so that a failure can report it.
    auto shows = [&](const char* name, auto test) {
        QColor centre;
        bool shown = Spin([&] {
            // Without an active core there is no picture yet, so the grab is skipped.
            if (element->Player()->ActiveCore() < 0)
                return false;
            centre = page.window.grabWindow().pixelColor(160, 120);
            return test(centre);
        });
        EXPECT_TRUE(shown) << name << " not shown; centre " << centre.name().toStdString();
    };
    // Ranges instead of exact values, because decoded video seldom reproduces a colour exactly.
    shows("red", [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
    // The second item comes from the other core, through the renderer's hand-over.
    shows("green", [](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; });
    EXPECT_TRUE(Spin([&] { return list->CurrentItemIndex() == 1; }));
    EXPECT_EQ(Warnings(), std::vector<std::string> {});
}
