/*
 * Checks how the app object reacts to launches, prelaunches, protocol activations, the system back
 * button and the move to the background. A scripted host creates the App through its start
 * callback and delivers activations; the tests then look at the root frame, the settings object,
 * the stored files, the log and the host's counters. Start has to come before an activation, and
 * queued work has to run until idle before its results can be checked. App::settingsModel is
 * static and shared with the shown page, so comparing pointers tells a reload from a kept object,
 * while comparing serialized documents tells whether the contents match.
 */
#include "app/shell/App.h"

#include "app/model/MediaPlayerSettings.h"
#include "app/persistence/ObjectXMLSerializer.h"
#include "app/shell/MainPage.h"
#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/app/shell/TestPages.h"

using namespace Lumaloop;
using namespace Platform::UI;

namespace {

const std::string MainPageMarkup = "qrc:/View/MainPage.qml";

class AppTest : public Testing::ShellFixture {
protected:
    std::shared_ptr<App> app;

    // The host builds the application through the callback, as the platform would, and hands it
    // back as the base type. The static cast is valid because this callback creates nothing but an
    // App.
    void Start()
    {
        app = std::static_pointer_cast<App>(
            host.Start([](const ApplicationInitializationCallbackParams&) -> std::shared_ptr<Application> {
                return std::make_shared<App>();
            }));
    }
    // Runs the queue dry after the launch, so that file reads, writes and navigation started by it
    // have finished before the caller asserts anything.
    void Launch(Prelaunch prelaunch = Prelaunch::No)
    {
        host.Launch(prelaunch);
        platform.RunUntilIdle();
    }
    void Protocol(const std::string& uri)
    {
        host.Activate(ProtocolActivatedEventArgs(Platform::Uri(uri)));
        platform.RunUntilIdle();
    }
    // Needs a frame with content. The cast to a reference throws std::bad_cast when the content is
    // not a BasePage, which fails the test instead of reading a wrong object.
    View::BasePage& ShownPage() { return dynamic_cast<View::BasePage&>(*RootFrame()->Content()); }
    // Gives false, not a crash, when there is no root frame yet or the frame is empty, so tests
    // can call it at any stage.
    bool ShowsMainPage() { return RootFrame() && dynamic_cast<View::MainPage*>(RootFrame()->Content().get()); }
    static std::string DefaultMediaPlayerDocument()
    {
        return Common::ObjectXMLSerializer<Model::MediaPlayerSettings>::SerializeXml(
            std::make_shared<Model::MediaPlayerSettings>());
    }
};

// One starting state of the settings file. An absent optional means that no file is written at
// all, which differs from an empty string, where the file exists with no content.
struct SettingsFileCase {
    const char* name;
    std::optional<std::string> content;
};

// GoogleTest finds this overload by its argument type and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SettingsFileCase& row, std::ostream* out)
{
    *out << row.name;
}

class LaunchWithSettingsFile : public AppTest, public ::testing::WithParamInterface<SettingsFileCase> { };

} // namespace

// Whatever unusable content the file starts with, the launch must end with default settings, and
// the page must hold the same object as App::settingsModel, not an equal copy.
TEST_P(LaunchWithSettingsFile, YieldsDefaultsAndTheMediaPlayerDocument)
{
    const auto& row = GetParam();
    if (row.content)
        Write(SettingsPath(), *row.content);
    Start();
    Launch();

    ASSERT_TRUE(ShowsMainPage());
    EXPECT_EQ(ShownPage().RootSettingsModel, App::settingsModel);
    EXPECT_EQ(Document(App::settingsModel), Document(std::make_shared<Model::SettingsModel>()));
    // The launch saves only an empty document; the player page's view model then rewrites it with the
    // live object, whatever it held.
    EXPECT_EQ(Read(SettingsPath()), Document(App::settingsModel));
    EXPECT_EQ(Read(MediaPlayerPath()), DefaultMediaPlayerDocument());
    EXPECT_EQ(host.WindowActivations(), 1);
}

// None of these rows is a settings document: no file, no text, only blanks, text that is not XML,
// and well-formed XML with another root element. The lambda turns the row name into the test's
// suffix.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchWithSettingsFile,
    ::testing::Values(SettingsFileCase { "Missing", std::nullopt }, SettingsFileCase { "Empty", "" },
        SettingsFileCase { "WhiteSpace", " \r\n\t" }, SettingsFileCase { "NotXml", "hello" },
        SettingsFileCase { "OtherDocument", "<Other></Other>" }),
    [](const auto& info) { return std::string(info.param.name); });

// FullScreenEnabled is set to false because the defaults would not show whether the file was read.
// The media player file gets text that no serializer would produce, so a rewrite during the launch
// would be noticed.
TEST_F(AppTest, LaunchUsesTheStoredSettingsAndLeavesAnExistingMediaPlayerDocument)
{
    auto stored = std::make_shared<Model::SettingsModel>();
    stored->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled = false;
    Write(SettingsPath(), Document(stored));
    Write(MediaPlayerPath(), "whatever it holds");
    Start();
    Launch();
    EXPECT_FALSE(App::settingsModel->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled);
    EXPECT_EQ(Read(SettingsPath()), Document(stored));
    EXPECT_EQ(Read(MediaPlayerPath()), "whatever it holds");
}

// A valid settings file is written first, so the defaults seen afterwards come from the failing
// read and not from a missing file.
TEST_F(AppTest, AFailedReadIsLoggedAndCreatesNoMediaPlayerDocument)
{
    Write(SettingsPath(), Document(std::make_shared<Model::SettingsModel>()));
    // The hook throws for reads only; writes go through, so a media player document could still be
    // created if the launch tried to. It is removed again before the assertions read the files.
    Platform::Storage::SetStorageFaultHook([](const std::string& operation, const std::string&) {
        if (operation == "read")
            throw Platform::IOException("disk gone");
    });
    Start();
    Launch();
    Platform::Storage::SetStorageFaultHook({});
    EXPECT_TRUE(ShowsMainPage());
    EXPECT_EQ(Document(App::settingsModel), Document(std::make_shared<Model::SettingsModel>()));
    EXPECT_FALSE(Read(MediaPlayerPath()));
    EXPECT_NE(Log().find("disk gone"), std::string::npos);
}

// A prelaunch creates the frame but neither navigates nor activates the window. The launch that
// follows reuses this state, yet loads the settings again, which is why the pointer differs from
// the prelaunched one.
TEST_F(AppTest, PrelaunchPreparesTheFrameAndTheLaunchFillsIt)
{
    Start();
    Launch(Prelaunch::Yes);
    ASSERT_TRUE(RootFrame());
    EXPECT_FALSE(RootFrame()->Content());
    EXPECT_EQ(host.WindowActivations(), 0);
    EXPECT_EQ(host.NavigationManager().AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Collapsed);
    auto prelaunched = App::settingsModel;

    Launch();
    ASSERT_TRUE(ShowsMainPage());
    EXPECT_NE(App::settingsModel, prelaunched);
    EXPECT_EQ(ShownPage().RootSettingsModel, App::settingsModel);
    EXPECT_EQ(host.WindowActivations(), 1);
    // A single entry shows that the page's markup was loaded by the real launch alone, not once
    // more by the prelaunch.
    EXPECT_EQ(host.LoadedMarkup(), std::vector<std::string> { MainPageMarkup });
}

// After the second launch two settings objects exist: the new one in App::settingsModel and the
// first one, which the page already on screen keeps.
TEST_F(AppTest, ALaterLaunchReloadsTheSettingsButKeepsThePage)
{
    Start();
    Launch();
    auto page = RootFrame()->Content();
    auto first = App::settingsModel;
    // Puts a second page on the stack, so the frame has somewhere to go back to when the next
    // launch updates the back control.
    RootFrame()->Navigate(PageType::Of<Testing::TestSettingsPage>(), first);

    Launch();
    EXPECT_NE(App::settingsModel, first);
    EXPECT_EQ(ShownPage().RootSettingsModel, first);
    EXPECT_EQ(host.WindowActivations(), 2);
    // The back control shows because this frame can go back; one back handler, one page back.
    EXPECT_EQ(host.NavigationManager().AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Visible);
    EXPECT_TRUE(host.PressBack());
    EXPECT_TRUE(ShowsMainPage());
    // Going back builds a fresh MainPage, so the pointer differs from the page first shown. Code
    // must not hold on to a page across navigations.
    EXPECT_NE(RootFrame()->Content(), page);
}

TEST_F(AppTest, SystemBackGoesBackWithoutSavingAndIsLeftToThePlatformOnThePlayer)
{
    Start();
    Launch();
    RootFrame()->Navigate(PageType::Of<Testing::TestSettingsPage>(), App::settingsModel);
    // Changes the live object without saving it. From here on the file and memory differ, so any
    // later write of the settings shows up in the file.
    App::settingsModel->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled = false;
    auto before = Read(SettingsPath());
    int writes = 0;
    // The comparison adds 1 for a write and 0 for other operations; the hook throws nothing, so
    // storage works as usual while it counts.
    Platform::Storage::SetStorageFaultHook(
        [&](const std::string& operation, const std::string&) { writes += operation == "write"; });

    // The first press is handled by the app and leads to the player. The second returns false with
    // the player still shown, which leaves that press to the platform.
    EXPECT_TRUE(host.PressBack());
    platform.RunUntilIdle();
    EXPECT_TRUE(ShowsMainPage());
    EXPECT_FALSE(host.PressBack());
    EXPECT_TRUE(ShowsMainPage());
    Platform::Storage::SetStorageFaultHook({});
    // The back button saves nothing; the one write is the new player view model's, with the live object.
    EXPECT_EQ(writes, 1);
    EXPECT_NE(Read(SettingsPath()), before);
    EXPECT_EQ(Read(SettingsPath()), Document(App::settingsModel));
}

struct ProtocolCase {
    const char* name;
    const char* uri;
    bool screensaver;
};

void PrintTo(const ProtocolCase& row, std::ostream* out)
{
    *out << row.uri;
}

class ProtocolActivation : public AppTest, public ::testing::WithParamInterface<ProtocolCase> { };

// With no frame in place, a protocol activation does the work of a launch: it loads settings,
// shows the player and activates the window. The log line is written whether or not the URI holds
// the keyword.
TEST_P(ProtocolActivation, WithoutAFrameShowsThePlayerAndTestsTheKeyword)
{
    Start();
    Protocol(GetParam().uri);
    ASSERT_TRUE(ShowsMainPage());
    EXPECT_EQ(ShownPage().RootSettingsModel, App::settingsModel);
    EXPECT_TRUE(Read(SettingsPath()));
    EXPECT_EQ(app->AppLaunchedFromScreensaver, GetParam().screensaver);
    EXPECT_EQ(host.WindowActivations(), 1);
    EXPECT_NE(Log().find("Screensaver Launched Application\n"), std::string::npos);
}

// The flag stays false only when the URI contains "quilsettings" in exactly that case, anywhere in
// it. "lumaloop:QuilSettings" therefore counts as a screensaver start, like a URI without the
// keyword.
INSTANTIATE_TEST_SUITE_P(Uris, ProtocolActivation,
    ::testing::Values(ProtocolCase { "NoKeyword", "lumaloop:start", true },
        ProtocolCase { "Keyword", "lumaloop:quilsettings", false },
        ProtocolCase { "KeywordInPath", "lumaloop://device/open/quilsettings?x=1", false },
        ProtocolCase { "KeywordInOtherCase", "lumaloop:QuilSettings", true }),
    [](const auto& info) { return std::string(info.param.name); });

// The first URI sets the flag and the second, which holds the keyword, does not reset it. Window
// activations add up to 3: one launch and two protocol activations.
TEST_F(AppTest, TheScreensaverFlagIsNeverClearedAndEveryActivationIsLogged)
{
    Start();
    Launch();
    auto settings = App::settingsModel;
    auto page = RootFrame()->Content();
    Protocol("lumaloop:start");
    Protocol("lumaloop:quilsettings");
    EXPECT_TRUE(app->AppLaunchedFromScreensaver);
    // With a frame in place nothing is loaded or navigated.
    EXPECT_EQ(App::settingsModel, settings);
    EXPECT_EQ(RootFrame()->Content(), page);
    EXPECT_EQ(host.WindowActivations(), 3);
    auto log = Log();
    auto first = log.find("Screensaver Launched Application");
    ASSERT_NE(first, std::string::npos);
    // Searching from one character past the first match finds the second entry, one for each
    // activation.
    EXPECT_NE(log.find("Screensaver Launched Application", first + 1), std::string::npos);
}

// The launch frame's failure handler replaces the markup error with a message naming the page
// type. The exception leaves the launch itself, and the frame is left without content.
TEST_F(AppTest, OnlyTheLaunchFrameTurnsAFailedPageIntoFailedToLoadPage)
{
    host.FailMarkup(MainPageMarkup);
    Start();
    try {
        host.Launch();
        FAIL() << "the navigation failure was swallowed";
    } catch (const Platform::Exception& error) {
        EXPECT_STREQ(error.what(), "Failed to load Page Lumaloop.View.MainPage");
    }
    EXPECT_FALSE(RootFrame()->Content());
}

// The same markup failure reaches the caller with its original text here, since the frame made for
// a protocol activation does not translate it.
TEST_F(AppTest, TheProtocolFrameHasNoNavigationFailureHandler)
{
    host.FailMarkup(MainPageMarkup);
    Start();
    try {
        Protocol("lumaloop:start");
        FAIL() << "the navigation failure was swallowed";
    } catch (const Platform::Exception& error) {
        EXPECT_STREQ(error.what(), ("Cannot load markup " + MainPageMarkup).c_str());
    }
}

// An activation that is neither a launch nor a protocol start creates no frame, writes no file and
// activates no window.
TEST_F(AppTest, OtherActivationKindsChangeNothing)
{
    Start();
    host.Activate(IActivatedEventArgs(ActivationKind::File));
    platform.RunUntilIdle();
    EXPECT_FALSE(RootFrame());
    EXPECT_FALSE(app->AppLaunchedFromScreensaver);
    EXPECT_FALSE(Read(SettingsPath()));
    EXPECT_EQ(host.WindowActivations(), 0);
}

// The display request follows the foreground state: one "active" on leaving the background, one
// "released" on entering it. Suspending afterwards adds no further entry.
TEST_F(AppTest, KeepsTheDisplayOnInFrontAndSuspendsWithoutSaving)
{
    Start();
    Launch();
    host.LeaveBackground();
    EXPECT_TRUE(host.DisplayKeptOn());
    host.EnterBackground();
    EXPECT_FALSE(host.DisplayKeptOn());
    auto before = Read(SettingsPath());
    // Makes memory differ from the file, so a save during suspension would change what is read
    // back.
    App::settingsModel->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled = false;
    EXPECT_TRUE(host.Suspend());
    platform.RunUntilIdle();
    EXPECT_EQ(Read(SettingsPath()), before);
    EXPECT_EQ(host.DisplayHistory(), (std::vector<std::string> { "active", "released" }));
}
