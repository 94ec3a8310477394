#include "app/persistence/ApplicationConstants.h"
#include "app/settings_ui/AboutSettings.h"
#include "app/settings_ui/AboutSettingsViewModel.h"
#include "app/settings_ui/ChangePasswordDialog.h"
#include "app/settings_ui/ImportExportSettings.h"
#include "app/settings_ui/LumaloopSettings.h"
#include "app/settings_ui/LumaloopSettingsViewModel.h"
#include "app/settings_ui/MainSettings.h"
#include "app/settings_ui/MainSettingsViewModel.h"
#include "app/settings_ui/MediaSettings.h"
#include "app/settings_ui/MediaSettingsViewModel.h"
#include "app/settings_ui/PlaylistSettings.h"
#include "app/settings_ui/ScreensaverSettings.h"
#include "app/settings_ui/ScreensaverViewModel.h"
#include "app/settings_ui/WinLogon.h"
#include "app/settings_ui/WinLogonViewModel.h"
#include "platform/testing/ui/controls/TestListView.h"
#include "platform/ui/controls/Panel.h"
#include "tests/app/settings_ui/SettingsUiFixture.h"

#include <typeinfo>

using namespace Lumaloop;
using namespace Lumaloop::ViewModel;
using Platform::UI::PageType;
using Platform::UI::Visibility;
using Platform::UI::Controls::Panel;

namespace {

class SettingsPages : public Testing::SettingsUiFixture {
protected:
    // One list and one back element serve each page a test opens; the markup of a page decides
    // which ids they answer to.
    std::shared_ptr<Platform::Testing::UI::TestListView> list = std::make_shared<Platform::Testing::UI::TestListView>();
    Platform::UI::UIElementPtr back = std::make_shared<Platform::UI::UIElement>();

    // Names raised by the view model from now on.
    std::vector<std::string>& Record(ViewModelBase& viewModel)
    {
        // Every recorded view model adds to the same list, so names from two of them stand in the
        // order they were raised.
        viewModel.PropertyChanged +=
            [this](auto&, const Platform::UI::PropertyChangedEventArgs& e) { raised.push_back(e.PropertyName); };
        return raised;
    }
    std::vector<std::string> raised;

    View::LumaloopSettings& OpenLumaloopSettings()
    {
        host.SetMarkup("qrc:/View/LumaloopSettings.qml", { { 1, back }, { 2, list } });
        // The menu goes first, so that the settings page has a page behind it to go back to.
        frame->Navigate(PageType::Of<View::MainSettings>(), settings);
        frame->Navigate(PageType::Of<View::LumaloopSettings>(), settings);
        // A cast to a reference throws if another page is shown, which fails the test right here.
        return dynamic_cast<View::LumaloopSettings&>(*frame->Content());
    }
};

} // namespace

TEST_F(SettingsPages, OnlyDesktopsAndTabletsOfferTheScreensaverAndLogonEntries)
{
    const struct {
        const char* family;
        Visibility expected;
    } rows[] = {
        { "Windows.Desktop", Visibility::Visible },
        { "Windows.Tablet", Visibility::Visible },
        { "Windows.Mobile", Visibility::Collapsed },
        { "Windows.Xbox", Visibility::Collapsed },
        { "windows.desktop", Visibility::Collapsed },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.family);
        // Set before the view model is made, so the result does not hang on when the family is
        // read.
        services.deviceFamily.Set(row.family);
        LumaloopSettingsViewModel viewModel(settings);
        // Both entries follow the same rule, an exact match of the family name: "windows.desktop"
        // in small letters is refused like a phone or a console.
        EXPECT_EQ(viewModel.ScreensaverSettingsVisibility(), row.expected);
        EXPECT_EQ(viewModel.WindowsLogonSettingsVisibility(), row.expected);
    }
}

TEST_F(SettingsPages, TheMenuHasItsThreeEntriesAndOpensTheirPages)
{
    auto entries = MainSettingsViewModel::ListOfSettings();
    ASSERT_EQ(entries->size(), 3u);
    // Equal pointers: the list is made once and shared, so callers must not change it for
    // themselves.
    EXPECT_EQ(MainSettingsViewModel::ListOfSettings(), entries);
    const struct {
        const char* name;
        int icon;
        const PageType& page;
    } expected[] = {
        { "Lumaloop Settings", 0xF03D, PageType::Of<View::LumaloopSettings>() },
        { "Import/Export Settings", 0xF0EC, PageType::Of<View::ImportExportSettings>() },
        { "About", 0xF05A, PageType::Of<View::AboutSettings>() },
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*entries)[i].SettingsName, expected[i].name);
        EXPECT_EQ((*entries)[i].Icon, expected[i].icon);
        // The entry holds a pointer to its page type, so the types are compared and not their
        // addresses.
        EXPECT_EQ(*(*entries)[i].SettingType, expected[i].page);
    }

    host.SetMarkup("qrc:/View/MainSettings.qml", { { 1, back }, { 2, list } });
    frame->Navigate(PageType::Of<View::MainSettings>(), settings);
    auto& menu = dynamic_cast<View::MainSettings&>(*frame->Content());
    EXPECT_TRUE(std::dynamic_pointer_cast<MainSettingsViewModel>(menu.DataContext()));
    // The third entry, at index 2, is "About". A click passes on the item along with its index.
    list->Click((*entries)[2], 2);
    ASSERT_TRUE(dynamic_cast<View::AboutSettings*>(frame->Content().get()));
    // The page must receive the menu's settings object, or its edits would be lost to the rest of
    // the program.
    EXPECT_EQ(dynamic_cast<View::AboutSettings&>(*frame->Content()).RootSettingsModel, settings);
}

TEST_F(SettingsPages, EntriesActOnTheirExactTagOnly)
{
    const struct {
        const char* tag;
        // A reference, because type information cannot be copied.
        const std::type_info& page;
    } rows[] = {
        { "PlaylistSettings", typeid(View::PlaylistSettings) },
        { "MediaSettings", typeid(View::MediaSettings) },
        { "ScreensaverSettings", typeid(View::ScreensaverSettings) },
        { "WindowsLogon", typeid(View::WinLogon) },
        { "playlistsettings", typeid(View::LumaloopSettings) },
        { "MediaSettings ", typeid(View::LumaloopSettings) },
        { "Unknown", typeid(View::LumaloopSettings) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        // Opened anew for each row, as a matching click has moved the frame to another page.
        OpenLumaloopSettings();
        list->Click(Panel { std::string(row.tag) });
        // The exact class is compared. For the last three tags a wrong case, a trailing space or
        // an unknown name leaves the frame where it was.
        EXPECT_EQ(typeid(*frame->Content()), row.page);
        EXPECT_EQ(dynamic_cast<View::BasePage&>(*frame->Content()).RootSettingsModel, settings);
    }
    // No tag, or not a panel: nothing.
    OpenLumaloopSettings();
    list->Click(Panel {});
    // The right text, but in a bare string: the tag counts only when a panel carries it.
    list->Click(std::string("PlaylistSettings"));
    EXPECT_EQ(typeid(*frame->Content()), typeid(View::LumaloopSettings));
    EXPECT_FALSE(dialogs.IsShowing());
}

TEST_F(SettingsPages, EveryChangePasswordClickOpensANewDialogOverTheLiveSettings)
{
    OpenLumaloopSettings();
    list->Click(Panel { Common::ApplicationConstants::ChangePasswordTag });
    auto first = ShownDialog<View::ChangePasswordDialog>();
    ASSERT_TRUE(first);
    // The dialog edits the same settings object as the page, not a copy of it.
    EXPECT_EQ(std::dynamic_pointer_cast<ViewModelBase>(first->DataContext())->baseModel, settings);
    // The second waits for the first to close, then shows on its own.
    list->Click(Panel { Common::ApplicationConstants::ChangePasswordTag });
    // The second click is not dropped while a dialog is open; it is queued.
    EXPECT_EQ(dialogs.WaitingCount(), 1u);
    dialogs.Press(Platform::UI::ContentDialogButton::Close);
    platform.RunUntilIdle();
    auto second = ShownDialog<View::ChangePasswordDialog>();
    ASSERT_TRUE(second);
    // The first dialog is still held here, so its address cannot have been reused and different
    // pointers do mean a new dialog. A new view model also means no typed password carries over.
    EXPECT_NE(second, first);
    EXPECT_NE(second->DataContext(), first->DataContext());
}

TEST_F(SettingsPages, NoEntryStaysSelected)
{
    OpenLumaloopSettings();
    // Selecting a row is undone at once, so that the same entry can be chosen again later.
    list->Select(3);
    EXPECT_FALSE(list->HasSelection());
}

TEST_F(SettingsPages, TheScreensaverSwitchEnablesTheTimeoutAtOnce)
{
    // A value set beforehand shows that turning the switch on and off leaves the timeout alone.
    settings->lumaloopSettingsmodel->screensaverModel->ScreensaverTimeout = 7;
    ScreensaverViewModel viewModel(settings);
    auto& names = Record(viewModel);
    EXPECT_FALSE(viewModel.ScreensaverTimeoutEnabled());
    viewModel.ScreensaverStatus(true);
    EXPECT_TRUE(settings->lumaloopSettingsmodel->screensaverModel->EnableScreensaver);
    EXPECT_TRUE(viewModel.ScreensaverTimeoutEnabled());
    viewModel.ScreensaverStatus(false);
    EXPECT_FALSE(viewModel.ScreensaverTimeoutEnabled());
    EXPECT_EQ(viewModel.ScreensaverTimeout(), 7);
    // Setting the enabled flag stores nothing.
    viewModel.ScreensaverTimeoutEnabled(true);
    EXPECT_FALSE(settings->lumaloopSettingsmodel->screensaverModel->EnableScreensaver);
    viewModel.ScreensaverTimeout(7);
    // Each change of the switch raises two names, its own and that of the timeout's enabled state,
    // which is derived from it. Setting the enabled state raises one, and so does the timeout
    // although 7 was already stored: 2 + 2 + 1 + 1 makes six.
    EXPECT_EQ(names,
        (std::vector<std::string> { "ScreensaverStatus", "ScreensaverTimeoutEnabled", "ScreensaverStatus",
            "ScreensaverTimeoutEnabled", "ScreensaverTimeoutEnabled", "ScreensaverTimeout" }));
}

TEST_F(SettingsPages, EditsGoStraightIntoTheLiveSettingsAndAlwaysNotify)
{
    MediaSettingsViewModel media(settings);
    WinLogonViewModel logon(settings);
    auto& names = Record(media);
    // The result is not needed; it is the list that names already refers to.
    Record(logon);
    media.EnableFullScreen(true);
    media.EnableMediaControl(true);
    logon.UserName(std::string("kiosk"));
    logon.Password(std::string("secret"));
    // The same value again, to show that a setter notifies without comparing. That is why
    // "Password" is expected twice.
    logon.Password(std::string("secret"));
    // Refers to the present settings part, which the import below replaces, so it must not be used
    // after that.
    const auto& app = *settings->lumaloopSettingsmodel;
    EXPECT_TRUE(app.mediaSettings->FullScreenEnabled);
    EXPECT_TRUE(app.mediaSettings->MediaControlEnabled);
    EXPECT_EQ(app.winLogonModel->UserName, "kiosk");
    EXPECT_EQ(app.winLogonModel->Password, "secret");
    EXPECT_EQ(names,
        (std::vector<std::string> { "EnableFullScreen", "EnableMediaControl", "UserName", "Password", "Password" }));

    // A later import replaces the parts; the same view model then reads and writes the new ones.
    auto imported = std::make_shared<Model::LumaloopSettingsModel>();
    // Swapped under view models that already exist. They have to look the part up through the root
    // on each access, since a pointer kept from construction would still lead to the old one.
    settings->lumaloopSettingsmodel = imported;
    media.EnableMediaControl(false);
    EXPECT_FALSE(imported->mediaSettings->MediaControlEnabled);
    // The imported settings have no user name; "kiosk" belonged to the part that was replaced.
    EXPECT_EQ(logon.UserName(), std::string());

    // A part a document left out is put back with its defaults when edited.
    settings->lumaloopSettingsmodel->winLogonModel = nullptr;
    // The setter has to create the missing part before it can store the name in it.
    logon.UserName(std::string("again"));
    ASSERT_TRUE(settings->lumaloopSettingsmodel->winLogonModel);
    EXPECT_EQ(settings->lumaloopSettingsmodel->winLogonModel->UserName, "again");
}

TEST_F(SettingsPages, TheVersionIsTheBuildsInFourParts)
{
    // Zeros are kept, also at the end, so the text has four parts for any version.
    EXPECT_EQ(AboutSettingsViewModel::Format({ 2, 0, 17, 0 }), "2.0.17.0");
    EXPECT_EQ(AboutSettingsViewModel::Format({ 65535, 10, 0, 3 }), "65535.10.0.3");
    EXPECT_EQ(AboutSettingsViewModel(settings).LumaloopVersion(), LUMALOOP_PROJECT_VERSION);
}

TEST_F(SettingsPages, TheSystemBackButtonKeepsEditsInMemoryOnly)
{
    auto mediaBack = std::make_shared<Platform::UI::UIElement>();
    // Only the media page needs an element here, as the test presses nothing on the menu.
    host.SetMarkup("qrc:/View/MediaSettings.qml", { { 1, mediaBack } });
    frame->Navigate(PageType::Of<View::MainSettings>(), settings);
    frame->Navigate(PageType::Of<View::MediaSettings>(), settings);
    std::dynamic_pointer_cast<MediaSettingsViewModel>(frame->Content()->DataContext())->EnableMediaControl(true);
    // Going back through the frame is what the system button does; it passes by the arrow's
    // handler and so writes no file.
    frame->GoBack();
    platform.RunUntilIdle();
    EXPECT_FALSE(Read(SettingsPath()));
    // The edit lives on in the shared object even though nothing was saved.
    EXPECT_TRUE(settings->lumaloopSettingsmodel->mediaSettings->MediaControlEnabled);

    // The on-page arrow saves. A new page has elements of its own, as its markup would make them.
    mediaBack = std::make_shared<Platform::UI::UIElement>();
    host.SetMarkup("qrc:/View/MediaSettings.qml", { { 1, mediaBack } });
    frame->Navigate(PageType::Of<View::MediaSettings>(), settings);
    mediaBack->PointerPressed(*mediaBack, {});
    platform.RunUntilIdle();
    // The arrow writes the whole settings, so the edit made on the earlier visit is saved now. The
    // press also goes back to the menu.
    EXPECT_EQ(Read(SettingsPath()), Document(settings));
    EXPECT_EQ(typeid(*frame->Content()), typeid(View::MainSettings));
}
