/*
 * Loads the pages and dialogs with the real QML engine and checks that markup, view models and
 * settings are joined up. A small host passes component loading to the Qt markup loader, and the
 * helpers find the Qt items behind the view's elements, by member or by connection id. Tests then
 * set properties and invoke signals on those items as a user's input would, and process Qt events
 * where work is queued. What is compared is either the item's property, the view model or the
 * shared settings object, so both directions of a binding are covered.
 */
#include "app/settings_ui/AboutSettings.h"
#include "app/settings_ui/AddUrlDialog.h"
#include "app/settings_ui/ChangePasswordDialog.h"
#include "app/settings_ui/ChangePasswordDialogViewModel.h"
#include "app/settings_ui/EditUrlDialogViewModel.h"
#include "app/settings_ui/ExportSettingsToFileDialog.h"
#include "app/settings_ui/ExportSettingsToFileDialogViewModel.h"
#include "app/settings_ui/ImportExportSettings.h"
#include "app/settings_ui/LumaloopSettings.h"
#include "app/settings_ui/MainSettings.h"
#include "app/settings_ui/MediaSettings.h"
#include "app/settings_ui/PlaylistSettings.h"
#include "app/settings_ui/PlaylistSettingsViewModel.h"
#include "app/settings_ui/ScreensaverSettings.h"
#include "app/settings_ui/ScreensaverViewModel.h"
#include "app/settings_ui/SelectImportFileDialog.h"
#include "app/settings_ui/SelectImportFileViewModel.h"
#include "app/settings_ui/WinLogon.h"
#include "platform/linux/qt/MarkupLoader.h"
#include "platform/linux/qt/QtElement.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/linux/qt/dialogs/QtDialogPresenter.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/services/TestServices.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Host.h"
#include "platform/ui/controls/ListView.h"
#include "tests/platform/linux/qt/QtTestEnvironment.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace Lumaloop;
using Platform::UI::PageType;

namespace {

// Loads markup with the real QML loader; nothing else of a window.
class QmlHost final : public Platform::UI::Host {
public:
    // Installs itself as the current host, which is how components find the loader; it has to
    // exist before a page or dialog is made.
    explicit QmlHost(QQmlEngine& engine)
        : loader_(engine)
    {
        Install(this);
    }
    // Withdraws the host, so that no later test reaches a destroyed one.
    ~QmlHost() override { Install(nullptr); }

    Platform::UI::Window& Window() override { return window_; }
    Platform::UI::SystemNavigationManager& NavigationManager() override { return navigation_; }
    Platform::UI::DisplayKeeper& Display() override { return display_; }
    void LoadComponent(Platform::UI::FrameworkElement& component, const std::string& uri) override
    {
        // The only service that does real work here; a page that loads wrongly fails in the same
        // loader the program uses.
        loader_.Load(component, uri);
    }
    void Exit() override { }

private:
    // Keeping the screen awake has no meaning in a test, so both calls do nothing.
    struct NoDisplay final : Platform::UI::DisplayKeeper {
        void Acquire() override { }
        void Release() override { }
    };
    Platform::Linux::Qt::MarkupLoader loader_;
    Platform::UI::Window window_;
    Platform::UI::SystemNavigationManager navigation_;
    NoDisplay display_;
};

// Gives the Qt item behind an element. Lists and plain elements are wrapped by different template
// instances, so each needs a cast of its own. Any other element, or null, gives null, which the
// callers assert on.
QQuickItem* ItemOf(const Platform::UI::UIElementPtr& element)
{
    if (auto list
        = std::dynamic_pointer_cast<Platform::Linux::Qt::QtElement<Platform::UI::Controls::ListView>>(element))
        return list->Item();
    auto plain = std::dynamic_pointer_cast<Platform::Linux::Qt::QtElement<Platform::UI::UIElement>>(element);
    return plain ? plain->Item() : nullptr;
}

// Searches depth first, the item itself before its children, and returns the first match or null.
// An item without the property reads as 0, so only ids from 1 up can be looked for.
QQuickItem* WithConnectionId(QQuickItem* item, int id)
{
    if (item->property("connectionId").toInt() == id)
        return item;
    for (auto* child : item->childItems()) {
        if (auto* found = WithConnectionId(child, id))
            return found;
    }
    return nullptr;
}

// The cast is unchecked: it holds only for a view whose markup came from the Qt loader, as with
// the host above.
QQuickItem* Root(const Platform::UI::FrameworkElement& view)
{
    return static_cast<Platform::Linux::Qt::QtMarkup*>(view.Markup())->Root();
}

class SettingsViews : public ::testing::Test {
protected:
    // Pages and their markup go while the engine still exists: the shown page, the pages a navigation
    // left (released by queued work), then Qt's deferred deletions and animations.
    ~SettingsViews() override
    {
        frame.reset();
        platform.RunUntilIdle();
        qt.ProcessEvents();
    }

    // The order matters. The Qt environment comes before the engine and the engine before the host
    // that loads with it; destruction runs the other way round.
    Platform::Testing::TemporaryXdgFolders folders;
    Platform::Testing::TestPlatform platform;
    Platform::Testing::TestServices services;
    Platform::Testing::QtTestEnvironment qt;
    QQmlEngine engine;
    QmlHost host { engine };
    std::shared_ptr<Platform::UI::Frame> frame = std::make_shared<Platform::UI::Frame>();
    std::shared_ptr<Model::SettingsModel> settings = std::make_shared<Model::SettingsModel>();

    template <typename P> P& Open()
    {
        frame->Navigate(PageType::Of<P>(), settings);
        qt.ProcessEvents();
        auto* page = dynamic_cast<P*>(frame->Content().get());
        // Thrown instead of asserted, because an assertion returns without a value and this
        // function must return a page.
        if (!page)
            throw std::logic_error("not shown");
        return *page;
    }
    // Qt raises textEdited for a user's typing but not for a text set from code, so the signal is
    // invoked after the text is in place. The binding back to the view model relies on it.
    static void Type(QQuickItem* field, const QString& text)
    {
        field->setProperty("text", text);
        QMetaObject::invokeMethod(field, "textEdited");
    }
};

} // namespace

TEST_F(SettingsViews, EveryPageLoadsBoundAndWithItsBackArrow)
{
    auto& menu = Open<View::MainSettings>();
    ASSERT_TRUE(menu.SettingsListView);
    // The count comes from the QML list, so it shows that the three menu entries arrived through
    // the binding.
    EXPECT_EQ(ItemOf(menu.SettingsListView)->property("count").toInt(), 3);
    auto arrowOf = [&](View::BasePage& page) {
        SCOPED_TRACE(typeid(page).name());
        auto* arrow = WithConnectionId(Root(page), 1);
        ASSERT_TRUE(arrow);
        // The arrow must be at least 48 units each way, large enough for a finger.
        EXPECT_GE(arrow->width(), 48);
        EXPECT_GE(arrow->height(), 48);
    };
    arrowOf(menu);
    // Each page is checked before the next is opened, since navigating away lets go of the page
    // shown.
    arrowOf(Open<View::LumaloopSettings>());
    arrowOf(Open<View::MediaSettings>());
    arrowOf(Open<View::ScreensaverSettings>());
    arrowOf(Open<View::WinLogon>());
    arrowOf(Open<View::AboutSettings>());
    arrowOf(Open<View::ImportExportSettings>());
    auto& playlist = Open<View::PlaylistSettings>();
    // On this page id 1 belongs to the list, so the check above does not fit and id 7 is looked up
    // instead.
    ASSERT_TRUE(WithConnectionId(Root(playlist), 7));
    EXPECT_TRUE(playlist.Playlist);
}

TEST_F(SettingsViews, TheProductSettingsListOpensThePageOfTheTappedEntry)
{
    auto& page = Open<View::LumaloopSettings>();
    auto* list = ItemOf(page.LumaloopSettingsListView);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), 5);
    // Index 2 is the third of the five entries, the media settings. The signal is the one the list
    // raises for a tap.
    QMetaObject::invokeMethod(list, "itemClick", Q_ARG(int, 2));
    qt.ProcessEvents();
    EXPECT_EQ(typeid(*frame->Content()), typeid(View::MediaSettings));

    // The selection never stays.
    auto& again = Open<View::LumaloopSettings>();
    auto* other = ItemOf(again.LumaloopSettingsListView);
    // Read back right away, without processing events: the selection is cleared while the change
    // is being reported.
    other->setProperty("currentIndex", 1);
    EXPECT_EQ(other->property("currentIndex").toInt(), -1);
}

TEST_F(SettingsViews, TheScreensaverSwitchEnablesTheTimeoutInput)
{
    auto& page = Open<View::ScreensaverSettings>();
    auto* input = ItemOf(page.screensaverTimeout);
    // Both the input and the switch must have been connected, or the members of the page stay
    // without an item.
    ASSERT_TRUE(input && ItemOf(page.EnableScreensaver));
    EXPECT_FALSE(input->isEnabled());
    // Changed through the view model, so the input can only follow by way of the property
    // notification.
    std::dynamic_pointer_cast<ViewModel::ScreensaverViewModel>(page.DataContext())->ScreensaverStatus(true);
    EXPECT_TRUE(input->isEnabled());
    // The value binding is checked against the settings themselves, which keeps the test
    // independent of the default timeout.
    EXPECT_EQ(input->property("value").toInt(), settings->lumaloopSettingsmodel->screensaverModel->ScreensaverTimeout);
}

TEST_F(SettingsViews, ThePlaylistShowsItsEntriesAndItsRowMenuDeletes)
{
    // Filled before the page opens, so the first count tests the initial binding; the count after
    // the delete tests that later changes are followed.
    for (const char* path : { "https://example.org/a.mp4", "https://example.org/b.mp4" }) {
        auto entry = std::make_shared<Model::PlaylistModel>();
        entry->Path = path;
        settings->lumaloopSettingsmodel->playlists->Playlist->Append(entry);
    }
    auto& page = Open<View::PlaylistSettings>();
    auto* list = ItemOf(page.Playlist);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), 2);
    // The row menu opened on the second row, then its delete entry.
    list->setProperty("contextIndex", 1);
    auto* remove = WithConnectionId(Root(page), 4);
    ASSERT_TRUE(remove);
    // The two numbers are the position of the press, which plays no part here.
    QMetaObject::invokeMethod(remove, "pointerPressed", Q_ARG(double, 0), Q_ARG(double, 0));
    EXPECT_EQ(list->property("count").toInt(), 1);
    // Checks the settings as well as the list, so a row that merely vanished from view would not
    // pass.
    EXPECT_EQ(*(*settings->lumaloopSettingsmodel->playlists->Playlist)[0]->Path, "https://example.org/a.mp4");
}

TEST_F(SettingsViews, TheDialogsLoadAndBindBothWays)
{
    // The dialogs are loaded and bound without being shown, which needs neither a window nor a
    // presenter.
    auto urlDialog = std::make_shared<View::AddUrlDialog>();
    auto edit = std::make_shared<ViewModel::EditUrlDialogViewModel>(settings, std::string("https://example.org/a"));
    urlDialog->DataContext(edit);
    auto* url = ItemOf(urlDialog->UrlTextBlock);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->property("text").toString(), "https://example.org/a");
    // The same dialog serves for adding and editing; the button's text comes from the view model
    // it is given.
    EXPECT_EQ(urlDialog->PrimaryButtonText(), "Save");
    // From the item to the view model; the check of the first text above went the other way.
    Type(url, "https://example.org/b");
    EXPECT_EQ(edit->Url(), "https://example.org/b");

    auto passwordDialog = std::make_shared<View::ChangePasswordDialog>();
    auto password = std::make_shared<ViewModel::ChangePasswordDialogViewModel>(settings);
    passwordDialog->DataContext(password);
    ASSERT_TRUE(ItemOf(passwordDialog->oldPassword) && ItemOf(passwordDialog->newPassword)
        && ItemOf(passwordDialog->confirmation));
    Type(ItemOf(passwordDialog->newPassword), "typed");
    EXPECT_EQ(password->NewPassword(), "typed");
    // Clearing happens in the view model, and the box must follow even though its text was last
    // set by typing.
    password->ClearTextBox();
    EXPECT_EQ(ItemOf(passwordDialog->newPassword)->property("text").toString(), "");

    // Set before the view model is made, so the import dialog has a chosen path to show from the
    // start.
    settings->importExportSettingsModel->ImportFilePath = "/picked/a.settings";
    auto importDialog = std::make_shared<View::SelectImportFileDialog>();
    importDialog->DataContext(std::make_shared<ViewModel::SelectImportFileViewModel>(settings));
    ASSERT_TRUE(WithConnectionId(Root(*importDialog), 1));
    auto exportDialog = std::make_shared<View::ExportSettingsToFileDialog>();
    auto exporting = std::make_shared<ViewModel::ExportSettingsToFileDialogViewModel>(settings);
    exportDialog->DataContext(exporting);
    // Changed after binding, so the export dialog also takes in a later change.
    exporting->Filename(std::string("/out/b.settings"));
    ASSERT_TRUE(WithConnectionId(Root(*exportDialog), 1));
    // Lets queued work run while the dialogs and their view models still exist.
    qt.ProcessEvents();
}

TEST_F(SettingsViews, TheUrlDialogAddsThroughTheRealPresenter)
{
    // Declared before the presenter, whose function refers to it, so the window is destroyed after
    // it.
    QQuickWindow window;
    window.resize(1280, 720);
    Platform::Linux::Qt::QtDialogPresenter presenter(engine, [&] { return &window; });
    auto viewModel = std::make_shared<ViewModel::PlaylistSettingsViewModel>(settings);
    viewModel->AddUrl();
    // The popup is built by queued work, so it can be looked for only after this.
    qt.ProcessEvents();
    ASSERT_TRUE(presenter.Popup());
    // Searched from the window's root, because the presenter places the dialog's content somewhere
    // below it.
    auto* field = WithConnectionId(window.contentItem(), 1);
    ASSERT_TRUE(field);
    Type(field, "https://example.org/typed.mp4");
    // The first button is the primary one, "Add".
    QMetaObject::invokeMethod(presenter.Popup(), "buttonPressed", Q_ARG(int, 0));
    // The press first travels through Qt's events; the view model then resumes in the platform's
    // queue and appends the entry. Both have to run, in this order, before the playlist is
    // checked.
    qt.ProcessEvents();
    platform.RunUntilIdle();
    ASSERT_EQ(settings->lumaloopSettingsmodel->playlists->Playlist->size(), 1u);
    EXPECT_EQ((*settings->lumaloopSettingsmodel->playlists->Playlist)[0]->Path, "https://example.org/typed.mp4");
    EXPECT_FALSE(presenter.Popup());
}
