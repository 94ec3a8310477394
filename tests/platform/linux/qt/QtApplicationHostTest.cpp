/*
 * Tests the application host through a whole life: launch, window shown and hidden, an activation
 * from a later instance, and closing. The fixture opens the host with a RecordingApp that writes
 * each lifecycle event into trace, and the tests compare that list in order. Most steps finish in
 * the event loop, so they wait until trace has grown to the expected size. Setup and teardown
 * follow a fixed order: the runtime is installed before the host opens, and the host closes before
 * the runtime is reset.
 */
#include "platform/linux/qt/QtApplicationHost.h"

#include "platform/Runtime.h"
#include "platform/linux/qt/InstanceChannel.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/ui/IComponentConnector.h"
#include "tests/platform/linux/qt/QtTestEnvironment.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <future>
#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

class RecordingApp final : public Application {
public:
    // The record belongs to the fixture, so it can still be read after Close has ended the app.
    explicit RecordingApp(std::vector<std::string>& record)
        : trace(record)
    {
        LeavingBackground += [this](Application&, const LeavingBackgroundEventArgs&) { trace.push_back("leaving"); };
        EnteredBackground += [this](Application&, const EnteredBackgroundEventArgs&) { trace.push_back("entered"); };
        // The deferral is taken while the handler runs and travels in the posted work, so it stays
        // open for about 100 ms after the handler has returned. The work also uses this app, which
        // therefore has to live until the deferral completes.
        Suspending += [this](Application&, const SuspendingEventArgs& e) {
            trace.push_back("suspending");
            // Completed a little later: the host waits for it.
            Runtime::Ui().PostAfter(100ms, [deferral = e.SuspendingOperation.GetDeferral(), this] {
                trace.push_back("deferral completed");
                deferral->Complete();
            });
        };
    }
    std::vector<std::string>& trace;

protected:
    void OnLaunched(const LaunchActivatedEventArgs&) override { trace.push_back("launched"); }
    void OnActivated(const IActivatedEventArgs& args) override
    {
        // The cast holds only for protocol activations, the one kind these tests hand over.
        trace.push_back("activated " + static_cast<const ProtocolActivatedEventArgs&>(args).Uri().AbsoluteUri());
    }
};

class MarkupPage final : public Page, public IComponentConnector {
public:
    static constexpr std::string_view FullTypeName = "Test.MarkupPage";
    // The markup is loaded during construction, so a page has its root item as soon as the frame
    // has created it.
    MarkupPage() { Application::LoadComponent(*this, "qrc:/TestViews/HostPage.qml"); }
    void Connect(int, const UIElementPtr&) override { }
    std::shared_ptr<IComponentConnector> GetBindingConnector(int, const UIElementPtr&) override { return nullptr; }
};

class QtHost : public ::testing::Test {
protected:
    QtHost()
    {
        Runtime::Install({ &ui, nullptr, nullptr, nullptr });
        channel.BecomePrimary();
        host.Open(std::make_shared<LaunchActivatedEventArgs>(),
            [this](const ApplicationInitializationCallbackParams&) { return std::make_shared<RecordingApp>(trace); });
        // Waits for the launch, so each test starts with "launched" as the first entry.
        qt.ProcessEventsUntil([&] { return !trace.empty(); });
    }
    ~QtHost() override
    {
        // Closing comes first because the suspending handler still posts work through the runtime.
        // A test may have closed the host already, so a second Close has to be harmless.
        host.Close();
        Runtime::Reset();
    }

    // The host refers to the engine and the channel and so is declared after them. The trace may
    // be declared last, because the destructor closes the host before any member goes.
    Platform::Testing::TemporaryXdgFolders folders;
    Platform::Testing::QtTestEnvironment qt;
    Linux::Qt::QtUiExecutor ui;
    QQmlEngine engine;
    Linux::Qt::InstanceChannel channel;
    Linux::Qt::QtApplicationHost host { engine, channel };
    std::vector<std::string> trace;
};

} // namespace

TEST_F(QtHost, RoutesEveryBackGestureToBackRequested)
{
    int requests = 0;
    host.NavigationManager().BackRequested += [&](SystemNavigationManager&, BackRequestedEventArgs& e) {
        ++requests;
        e.Handled = true;
    };
    auto* window = host.QuickWindow();
    QKeyEvent back(QEvent::KeyPress, ::Qt::Key_Back, ::Qt::NoModifier);
    QKeyEvent altLeft(QEvent::KeyPress, ::Qt::Key_Left, ::Qt::AltModifier);
    QKeyEvent left(QEvent::KeyPress, ::Qt::Key_Left, ::Qt::NoModifier);
    QMouseEvent mouseBack(
        QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), ::Qt::BackButton, ::Qt::BackButton, ::Qt::NoModifier);
    // Four events but three requests: the Left key counts only together with Alt.
    for (QEvent* event : std::initializer_list<QEvent*> { &back, &altLeft, &left, &mouseBack })
        QCoreApplication::sendEvent(window, event);
    EXPECT_EQ(requests, 3);

    auto* control = window->findChild<QQuickItem*>("backButton");
    ASSERT_TRUE(control);
    // The button in the window stays hidden until the app asks for it.
    EXPECT_FALSE(control->isVisible());
    host.NavigationManager().AppViewBackButtonVisibility(AppViewBackButtonVisibility::Visible);
    EXPECT_TRUE(control->isVisible());
    // Called by name through Qt's meta-object system; it has to end in the same event as the keys
    // and the mouse, as the fourth request.
    QMetaObject::invokeMethod(&host, "requestBack");
    EXPECT_EQ(requests, 4);
}

TEST_F(QtHost, ShowsTheFramesPageAndFollowsTheWindowsState)
{
    EXPECT_EQ(trace, std::vector<std::string> { "launched" });
    auto frame = std::make_shared<Frame>();
    host.Window().Content(frame);
    frame->Navigate(PageType::Of<MarkupPage>());
    auto* content = host.QuickWindow()->findChild<QQuickItem*>("content");
    auto* root = static_cast<Linux::Qt::QtMarkup*>(frame->Content()->Markup())->Root();
    // The page's root item must sit directly in the window's "content" item, which is how it
    // becomes visible.
    EXPECT_EQ(root->parentItem(), content);

    host.Window().Activate();
    // Showing the window adds "leaving" and hiding it adds "entered", so the sizes waited for are
    // 2 and then 3.
    EXPECT_TRUE(qt.ProcessEventsUntil([&] { return trace.size() == 2; }));
    host.QuickWindow()->hide();
    EXPECT_TRUE(qt.ProcessEventsUntil([&] { return trace.size() == 3; }));
    EXPECT_EQ(trace, (std::vector<std::string> { "launched", "leaving", "entered" }));
}

TEST_F(QtHost, TakesTheActivationOfALaterProcess)
{
    Linux::Qt::InstanceChannel later;
    ASSERT_FALSE(later.BecomePrimary());
    // HandOver blocks until it is confirmed, while the host takes the line in this thread's event
    // loop; hence the second thread.
    auto handedOver = std::async(std::launch::async, [&] { return later.HandOver("protocol lumaloop:Later", 5s); });
    EXPECT_TRUE(qt.ProcessEventsUntil([&] { return trace.size() == 2; }));
    EXPECT_TRUE(handedOver.get());
    // The line arrives as a protocol activation, so OnActivated runs in the app that is already
    // open and nothing is launched again.
    EXPECT_EQ(trace.back(), "activated lumaloop:Later");
}

TEST_F(QtHost, EndingRaisesBackgroundAndSuspendingAndWaitsForDeferrals)
{
    host.Window().Activate();
    // Waits for "leaving" first, so that the app is in the foreground and Close has to send it to
    // the background.
    EXPECT_TRUE(qt.ProcessEventsUntil([&] { return trace.size() == 2; }));
    host.Close();
    // Nothing turns the event loop between Close and this check, so Close itself must have waited
    // out the 100 ms deferral.
    EXPECT_EQ(
        trace, (std::vector<std::string> { "launched", "leaving", "entered", "suspending", "deferral completed" }));
    // Both global pointers must be cleared by Close, so that the next test can open a new host and
    // app.
    EXPECT_EQ(Host::CurrentOrNull(), nullptr);
    EXPECT_EQ(Application::Current(), nullptr);
}
