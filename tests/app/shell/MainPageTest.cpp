/*
 * Drives the player page through its fake elements: volume changes, presses, pointer moves and the
 * password prompt that leads to the settings. Show puts a page into a frame of the fixture over
 * the fixture's own settings, while Launch goes through the app, so its page sits in the root
 * frame and works on App::settingsModel. Both replace the markup and its elements first, so later
 * events reach the newest page. Time is simulated, and timers and queued work run only when a test
 * advances the platform or runs it until idle.
 */
#include "app/shell/MainPage.h"

#include "app/dialogs/PasswordDialogViewModel.h"
#include "app/model/SHA512.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/ObjectXMLSerializer.h"
#include "app/player/MainPageViewModel.h"
#include "app/shell/App.h"
#include "app/shell/NavigationTable.h"
#include "platform/testing/media/TestMediaPlayerElement.h"
#include "platform/testing/ui/dialogs/TestPasswordBox.h"
#include "tests/app/shell/ShellFixture.h"

using namespace Lumaloop;
using namespace Platform::UI;
using Platform::Testing::TestMediaPlayer;
using Platform::Testing::TestMediaPlayerElement;

namespace {

// Where a correct password leads; the settings screens are not linked into these tests.
class MainSettingsStandIn final : public View::BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.MainSettings";
    void Connect(int, const UIElementPtr&) override { }
};

const View::NavigationTable::Row settingsRow { PageType::Of<MainSettingsStandIn>(),
    [](View::BasePage&, const std::shared_ptr<Model::SettingsModel>&) { return nullptr; } };

// Serves both as the stored input and as the expected output, so a comparison covers the whole
// document and not only these two values.
std::string MediaDocument(double volume, bool muted)
{
    auto settings = std::make_shared<Model::MediaPlayerSettings>();
    settings->Volume = volume;
    settings->IsMuted = muted;
    return Common::ObjectXMLSerializer<Model::MediaPlayerSettings>::SerializeXml(settings);
}

// Each test gets a started but not yet launched App. Whether a page appears, and in which frame,
// depends on the test calling Show or Launch.
class MainPageTest : public Testing::ShellFixture {
protected:
    MainPageTest()
    {
        // A desktop is the default device here; tests that depend on the device family set another
        // one before they show the page.
        services.deviceFamily.Set("Windows.Desktop");
        app = std::static_pointer_cast<App>(
            host.Start([](const ApplicationInitializationCallbackParams&) -> std::shared_ptr<Application> {
                return std::make_shared<App>();
            }));
    }

    // Shows a new player page, with elements of its own, over the settings, as a launch does.
    View::MainPage& Show()
    {
        // Fresh elements for each page keep events away from pages shown earlier. The numbers 1
        // and 2 are the ids under which the page receives them, and the markup has to be set
        // before the navigation loads it.
        pageElement = std::make_shared<UIElement>();
        element = std::make_shared<TestMediaPlayerElement>(TestMediaPlayer::EchoMode::Manual);
        host.SetMarkup("qrc:/View/MainPage.qml", { { 1, pageElement }, { 2, element } });
        frame->Navigate(PageType::Of<View::MainPage>(), settings);
        platform.RunUntilIdle();
        return dynamic_cast<View::MainPage&>(*frame->Content());
    }

    // Launches the app, which shows the player page in the window's root frame.
    std::shared_ptr<ViewModel::MainPageViewModel> Launch()
    {
        // Same preparation as in Show, but the page is created by the launch. Changes to the
        // fixture's `settings` have no effect on this page; tests must use App::settingsModel
        // instead.
        pageElement = std::make_shared<UIElement>();
        element = std::make_shared<TestMediaPlayerElement>(TestMediaPlayer::EchoMode::Manual);
        host.SetMarkup("qrc:/View/MainPage.qml", { { 1, pageElement }, { 2, element } });
        host.Launch();
        platform.RunUntilIdle();
        return std::dynamic_pointer_cast<ViewModel::MainPageViewModel>(RootFrame()->Content()->DataContext());
    }

    // Five quick presses open the prompt; the prompt's view model.
    std::shared_ptr<ViewModel::PasswordDialogViewModel> OpenPrompt()
    {
        // The prompt's markup must be registered before the presses, because the fifth one opens
        // the dialog and loads it.
        host.SetMarkup("qrc:/View/PasswordDialog.qml",
            { { 1, std::make_shared<UIElement>() }, { 2, std::make_shared<Platform::Testing::TestPasswordBox>() } });
        PressPage(5);
        return std::dynamic_pointer_cast<ViewModel::PasswordDialogViewModel>(dialogs.Current().Dialog->DataContext());
    }

    int LogCount(const std::string& message)
    {
        std::string log = Log();
        int count = 0;
        for (auto at = log.find(message); at != std::string::npos; at = log.find(message, at + 1))
            ++count;
        return count;
    }

    // Simulated time moves on by 100 ms after each press, so five presses take 500 ms in all and
    // count as one quick series.
    void PressPage(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            pageElement->PointerPressed(*pageElement, {});
            platform.AdvanceBy(std::chrono::milliseconds(100));
        }
    }

    std::shared_ptr<UIElement> pageElement;
    std::shared_ptr<TestMediaPlayerElement> element;
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
    std::shared_ptr<Model::SettingsModel> settings = std::make_shared<Model::SettingsModel>();
    std::shared_ptr<App> app;
};

} // namespace

TEST_F(MainPageTest, AppliesTheStoredVolumeOnLoadAndSavesEveryLaterChange)
{
    Write(MediaPlayerPath(), MediaDocument(0.4, true));
    Show();
    element->RaiseLoaded();
    platform.RunUntilIdle();
    EXPECT_DOUBLE_EQ(element->Player()->Volume(), 1.0); // applied only when the player echoes
    // With manual echo the player reports nothing by itself. These two reports confirm the stored
    // values 0.4 and muted; the three after them are the changes that must be saved.
    element->Player()->ReportVolume(0.4);
    element->Player()->ReportMuted(true);
    platform.RunUntilIdle();
    element->Player()->ReportVolume(0.7);
    element->Player()->ReportMuted(false);
    element->Player()->ReportVolume(0.2);
    platform.RunUntilIdle();
    // The last state wins: volume 0.2, not the 0.7 reported in between, and no longer muted.
    EXPECT_EQ(Read(MediaPlayerPath()), MediaDocument(0.2, false));
}

// Saving needs a stored document to begin with; a change alone does not create the file.
TEST_F(MainPageTest, WithoutADocumentChangesAreNotSaved)
{
    Show();
    element->Player()->ReportMuted(true);
    platform.RunUntilIdle();
    EXPECT_FALSE(Read(MediaPlayerPath()));
}

TEST_F(MainPageTest, TransportControlsCollapseOnLoadWhenMediaControlsAreOff)
{
    Show();
    element->RaiseLoaded();
    EXPECT_EQ(element->TransportControls()->Visibility(), Visibility::Collapsed);
}

// If presses on the element counted with full screen off, the loop would already reach five.
// Instead, four presses on the page still do nothing and the fifth brings the log entry.
TEST_F(MainPageTest, ElementPressesCountOnlyWhileFullScreenIsOn)
{
    settings->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled = false;
    Show();
    for (int i = 0; i < 5; ++i) {
        element->RaisePointerPressed();
        platform.AdvanceBy(std::chrono::milliseconds(100));
    }
    PressPage(4);
    EXPECT_EQ(Log().find("Five taps detected"), std::string::npos);
    PressPage(1);
    EXPECT_NE(Log().find("Five taps detected"), std::string::npos);
}

// A pointer move can end the app in screensaver mode. With the setting on, desktop and tablet
// launch something first and exit only if that succeeds, so the tablet row has one launch and no
// exit. The mobile row exits without a launch although the setting is off. The embedded family
// exits without a launch, but only with the setting on.
TEST_F(MainPageTest, ScreensaverExitTable)
{
    struct Case {
        const char* family;
        bool screensaverSetting;
        bool launchSucceeds;
        int exits;
        std::size_t launchesOnExit;
    };
    const Case cases[] = {
        { "Windows.Desktop", true, true, 1, 1 },
        { "Windows.Tablet", true, false, 0, 1 },
        { "Windows.Mobile", false, true, 1, 0 },
        { "embedded", true, true, 1, 0 },
        { "embedded", false, true, 0, 0 },
        { "Windows.Desktop", false, true, 0, 0 },
    };
    // Puts the app into screensaver mode directly, without a protocol activation; it stays on for
    // every row.
    app->AppLaunchedFromScreensaver = true;
    for (const auto& c : cases) {
        services.deviceFamily.Set(c.family);
        services.launcher.SetResult(c.launchSucceeds);
        settings->lumaloopSettingsmodel->screensaverModel->EnableScreensaver = c.screensaverSetting;
        Show();
        // The host and the launcher keep counting across rows, so each row compares the difference
        // and not the total.
        int exitsBefore = host.ExitRequests();
        auto launchesBefore = services.launcher.Launched().size();
        pageElement->PointerMoved(*pageElement, {});
        platform.RunUntilIdle();
        EXPECT_EQ(host.ExitRequests() - exitsBefore, c.exits) << c.family;
        EXPECT_EQ(services.launcher.Launched().size() - launchesBefore, c.launchesOnExit) << c.family;
    }
}

// The app was not started as a screensaver, so neither the setting nor presses and pointer moves
// are enough to request an exit.
TEST_F(MainPageTest, WithoutScreensaverModeNothingEndsTheApp)
{
    settings->lumaloopSettingsmodel->screensaverModel->EnableScreensaver = true;
    Show();
    PressPage(2);
    pageElement->PointerMoved(*pageElement, {});
    platform.RunUntilIdle();
    EXPECT_EQ(host.ExitRequests(), 0);
}

TEST_F(MainPageTest, PressesLessThan666MsApartCountTowardsThePrompt)
{
    Launch();
    struct Case {
        int gapMs;
        int presses;
        bool opens;
    };
    // Five presses 665 ms apart open the prompt. At 666 ms the gap is no longer below the limit,
    // so the count keeps restarting, and four quick presses are one too few.
    for (const Case& c : { Case { 665, 5, true }, Case { 666, 5, false }, Case { 100, 4, false } }) {
        platform.AdvanceBy(std::chrono::seconds(1)); // a slow first press restarts the count
        auto before = dialogs.History().size();
        for (int i = 0; i < c.presses; ++i) {
            pageElement->PointerPressed(*pageElement, {});
            platform.AdvanceBy(std::chrono::milliseconds(c.gapMs));
        }
        EXPECT_EQ(dialogs.History().size() - before, c.opens ? 1u : 0u) << c.gapMs << " ms";
        // An open prompt has to be closed before the next row, which expects to start without one.
        if (c.opens)
            dialogs.Dismiss();
        platform.RunUntilIdle();
    }
    EXPECT_EQ(LogCount("Five taps detected"), 1);
}

TEST_F(MainPageTest, ThePromptClosesThirtySecondsAfterTheLastKeystrokeAndIsLoggedWhenClosed)
{
    Launch();
    auto prompt = OpenPrompt();
    // The keystroke after 25 seconds restarts the 30 seconds. Another 29 seconds pass with the
    // prompt still open, 54 after the start of the wait, and one more closes it. Without the
    // restart it would have closed during the 29.
    platform.AdvanceBy(std::chrono::seconds(25));
    prompt->OnPasswordChanged();
    platform.AdvanceBy(std::chrono::seconds(29));
    EXPECT_EQ(LogCount("Show Password prompt"), 0);
    EXPECT_EQ(dialogs.Removed(), 0);
    platform.AdvanceBy(std::chrono::seconds(1));
    EXPECT_EQ(dialogs.Removed(), 1);
    EXPECT_EQ(LogCount("Show Password prompt"), 1);
    // Once the prompt has opened, the count starts again.
    PressPage(4);
    // Four more presses leave the history at one dialog, which shows that the five presses that
    // opened the prompt are no longer counted.
    EXPECT_EQ(dialogs.History().size(), 1u);
}

TEST_F(MainPageTest, TheRightPasswordStopsThePlayerBeforeOpeningTheSettings)
{
    auto viewModel = Launch();
    ASSERT_TRUE(viewModel);
    // The settings hold the hash of the password, while the prompt below receives the plain text.
    // This has to follow Launch, which loads the settings object used by the page.
    App::settingsModel->lumaloopSettingsmodel->passwordSettingsmodel->Password = Common::SHA512::EncryptString("2468");
    auto prompt = OpenPrompt();
    prompt->Password(std::string("2468"));
    // A start value that no result here can match: if the navigation never happened, 99 would
    // remain and the check for 0 would fail.
    std::size_t itemsAtNavigation = 99;
    // Records the number of items at the moment of navigation, since checking afterwards could not
    // tell whether the player was emptied before or after the page changed. A missing source
    // counts as 0.
    RootFrame()->Navigated += [&](Frame&, const NavigationEventArgs&) {
        itemsAtNavigation = viewModel->MediaPlayerSource() ? viewModel->MediaPlayerSource()->Items().size() : 0;
    };
    dialogs.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    EXPECT_EQ(itemsAtNavigation, 0u);
    EXPECT_TRUE(dynamic_cast<MainSettingsStandIn*>(RootFrame()->Content().get()));
    EXPECT_TRUE(viewModel->MainSettingsVisible);
    EXPECT_FALSE(viewModel->IsFullWindow());
    EXPECT_FALSE(viewModel->AutoImportTimer->IsEnabled());
    EXPECT_FALSE(viewModel->PasswordDialogDismissTimer->IsEnabled());
}

// A failed attempt must leave the player page working: the import timer goes on and the settings
// stay closed, in contrast to the right password, which stops both timers.
TEST_F(MainPageTest, AWrongPasswordShowsTheErrorAndLeavesThePollRunning)
{
    auto viewModel = Launch();
    auto prompt = OpenPrompt();
    prompt->Password(std::string("0000"));
    dialogs.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    // After the press the current dialog is the error message, no longer the prompt, so its text
    // and single button can be read here.
    const auto& message = dialogs.Current();
    EXPECT_EQ(message.Title, "Error");
    EXPECT_EQ(message.Content, Common::ApplicationConstants::IncorrectPassword);
    EXPECT_EQ(message.Commands, (std::vector<Platform::Testing::ScriptedDialogPresenter::Command> { { "OK", 0 } }));
    EXPECT_TRUE(viewModel->AutoImportTimer->IsEnabled());
    EXPECT_FALSE(viewModel->MainSettingsVisible);
}
