/*
 * Checks how the player's view model turns the live playlist into a media list, and what else it
 * does at set-up. The tests fill the settings with Add(), call Build(), which creates the view
 * model and runs the pending work, and then compare the list's locations, the requests made to
 * scripted services and the log. Local files play from their own path; a web video plays from the
 * cache if a usable copy exists and otherwise streams while a download fills it. A build logs a
 * line at its start and one at its end, which is why several tests count messages to find
 * failures.
 */
#include "tests/app/player/PlayerFixture.h"

using namespace Lumaloop;
using namespace std::chrono_literals;
using Platform::Media::MediaSourceKind;
using Platform::Testing::ScriptedTransferService;
using namespace PlayerTesting;
using MainPageViewModelTest = PlayerFixture;

TEST_F(MainPageViewModelTest, EmptyPlaylistShowsInstructionsAndStillGoesFullWindow)
{
    auto viewModel = Build();
    // With no entries the source stays null and the instructions take the place of the main
    // screen. Full window has to wait for the clock, so it is still off here.
    EXPECT_EQ(viewModel->MediaPlayerSource(), nullptr);
    EXPECT_TRUE(viewModel->InstructionsScreenVisibile());
    EXPECT_FALSE(viewModel->MainScreenVisible());
    EXPECT_FALSE(viewModel->IsFullWindow());
    platform.AdvanceBy(100ms);
    EXPECT_TRUE(viewModel->IsFullWindow());
    EXPECT_EQ(Count("++InitPlaylist()"), 1);
    EXPECT_EQ(Count("--InitPlaylist()"), 1);
}

TEST_F(MainPageViewModelTest, BuildsInOrderUpToTheFirstFailingEntry)
{
    std::string a = LocalVideo("a.mp4");
    WriteFile(Cache("b.mp4"), "cached");
    Add(a, true);
    // The query is no part of the cache name: b.mp4?x=1 finds the cached b.mp4.
    Add("https://videos.example/b.mp4?x=1", false);
    // The missing file is third, so the build keeps the two items before it and never reaches
    // c.mp4, although that file exists.
    Add(xdg.Root() + "/missing.mp4", true);
    Add(LocalVideo("c.mp4"), true);
    auto viewModel = Build();
    EXPECT_EQ(Locations(*viewModel), (std::vector<std::string> { a, Cache("b.mp4") }));
    EXPECT_TRUE(viewModel->MediaPlayerSource()->AutoRepeatEnabled());
    // The cached copy was played; the URL was not contacted.
    EXPECT_TRUE(services.transfers.Requests().empty());
    // One failure between the build's two lines.
    EXPECT_EQ(LogMessages().size(), 3u);
}

TEST_F(MainPageViewModelTest, MissingFirstFileEndsTheBuildWithOneLoggedFailure)
{
    Add(xdg.Root() + "/missing.mp4", true);
    Add("https://videos.example/b.mp4", false);
    auto viewModel = Build();
    // Failing before the first item leaves no list at all rather than an empty one, and the web
    // entry behind it is not reached.
    EXPECT_EQ(viewModel->MediaPlayerSource(), nullptr);
    auto messages = LogMessages();
    // "++InitPlaylist()", the exception's message (its trace is dropped above), "--InitPlaylist()".
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[1].find("missing.mp4"), std::string::npos);
    EXPECT_EQ(messages[2], "--InitPlaylist()");
}

TEST_F(MainPageViewModelTest, WebVideoStreamsThenItsCompletedCopyTakesTheItemsPlace)
{
    const std::string url = "https://videos.example/clips/loop.mp4";
    WriteFile(Cache("loop.mp4"), ""); // 0 bytes: not usable, reused as the download's target
    Add(url, false);
    auto viewModel = Build();
    auto list = viewModel->MediaPlayerSource();
    ASSERT_EQ(Locations(*viewModel), std::vector<std::string> { url });
    ASSERT_EQ(services.transfers.Requests().size(), 1u);
    EXPECT_EQ(services.transfers.Requests()[0].resultPath, Cache("loop.mp4"));

    // An item must be current when the download completes, or the list stays as it is; the next
    // test leaves this call out.
    list->MoveTo(0);
    services.transfers.Complete(0, ScriptedTransferService::Outcome::Completed("movie"));
    platform.RunUntilIdle();
    EXPECT_EQ(Locations(*viewModel), std::vector<std::string> { Cache("loop.mp4") });
    // The list was fetched before the download, so this shows that it is changed in place and not
    // replaced by another.
    EXPECT_EQ(list->Items()[0]->Source()->Kind(), MediaSourceKind::StorageFile);
    EXPECT_EQ(Count("Download Complete"), 1);

    // The next build plays the cached copy and downloads nothing.
    auto next = Build();
    EXPECT_EQ(Locations(*next), std::vector<std::string> { Cache("loop.mp4") });
    // Still the one request of the first build: the copy now has content, unlike the 0-byte file
    // at the start.
    EXPECT_EQ(services.transfers.Requests().size(), 1u);
}

TEST_F(MainPageViewModelTest, DownloadCompletingWithNoCurrentItemChangesNothing)
{
    const std::string url = "https://videos.example/a.mp4";
    Add(url, false);
    auto viewModel = Build();
    // No MoveTo() came first, so the list keeps the URL. The file is written all the same and can
    // serve a later build.
    services.transfers.Complete(0, ScriptedTransferService::Outcome::Completed("movie"));
    platform.RunUntilIdle();
    EXPECT_EQ(Locations(*viewModel), std::vector<std::string> { url });
    EXPECT_EQ(Slurp(Cache("a.mp4")), "movie");
}

TEST_F(MainPageViewModelTest, SharedNamesShareACacheFileAndANamelessPathFailsItsDownload)
{
    // Shared names share one cache file; a path ending in "/" has no name, so its download fails.
    Add("https://one.example/x/shared.mp4", false);
    Add("https://two.example/y/shared.mp4?v=2", false);
    Add("https://three.example/folder/", false);
    auto viewModel = Build();
    // Three web entries make two requests, as folder/ fails before a transfer is asked for. All
    // three still stand in the list, since a failed download does not end the build.
    ASSERT_EQ(services.transfers.Requests().size(), 2u);
    EXPECT_EQ(services.transfers.Requests()[0].resultPath, Cache("shared.mp4"));
    EXPECT_EQ(services.transfers.Requests()[1].resultPath, Cache("shared.mp4"));
    EXPECT_EQ(Locations(*viewModel).size(), 3u);
    // The nameless download failed and was logged besides the build's two lines.
    EXPECT_EQ(LogMessages().size(), 3u);
}

TEST_F(MainPageViewModelTest, YouTubeLinksAreResolvedAtEveryBuildAndNeverCached)
{
    // The service is scripted for the bare id, so the link resolves only if the id is cut off
    // before &t=3.
    services.youTube.Script("dQw4w9WgXcQ", "https://stream.example/v.webm");
    Add("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=3", false);
    auto first = Build();
    auto second = Build();
    EXPECT_EQ(Locations(*second), std::vector<std::string> { "https://stream.example/v.webm" });
    // Two builds make two look-ups: the resolved address is not kept between them.
    EXPECT_EQ(services.youTube.Calls().size(), 2u);
    EXPECT_TRUE(services.transfers.Requests().empty());
}

TEST_F(MainPageViewModelTest, EnteringTheSettingsDuringTheBuildStopsTheAdds)
{
    Add(LocalVideo("a.mp4"), true);
    Add(LocalVideo("b.mp4"), true);
    // The build waits for its first file on the I/O executor, which runs only when the test lets it.
    auto viewModel = ViewModel::MainPageViewModel::Create(settings);
    // Set while the build is still suspended, which is why the test calls Create() itself; Build()
    // would have run the work to its end first.
    viewModel->MainSettingsVisible = true;
    platform.RunUntilIdle();
    // Both entries were resolved and the list handed on, but nothing was added.
    EXPECT_TRUE(Locations(*viewModel).empty());
    EXPECT_NE(viewModel->MediaPlayerSource(), nullptr);
    // Just the start and end lines, so stopping this way is not logged as a failure.
    EXPECT_EQ(LogMessages().size(), 2u);
}

TEST_F(MainPageViewModelTest, EveryConstructionRewritesTheSettingsDocument)
{
    std::string path = xdg.LocalFolder() + "/" + Common::ApplicationConstants::SettingsFileName;
    auto first = Build();
    std::string document = Slurp(path);
    EXPECT_NE(document.find("<Lumaloop Platform="), std::string::npos);
    // Emptying the file first proves that the second construction writes it; equal text shows that
    // unchanged settings give the same document.
    WriteFile(path, "");
    auto second = Build();
    EXPECT_EQ(Slurp(path), document);
}

TEST_F(MainPageViewModelTest, CompanionProgramIsLaunchedOnDesktopsAndTabletsOnly)
{
    struct Case {
        const char* family;
        std::size_t launches;
    };
    for (const Case& c : { Case { "Windows.Desktop", 1 }, Case { "Windows.Tablet", 1 }, Case { "Windows.Mobile", 0 },
             Case { "embedded", 0 } }) {
        services.deviceFamily.Set(c.family);
        // The launcher's record grows over the four cases, so each is measured by the difference.
        auto before = services.launcher.Launched().size();
        auto viewModel = Build();
        EXPECT_EQ(services.launcher.Launched().size() - before, c.launches) << c.family;
    }
    // Desktop and Tablet log this pair of lines; Mobile and embedded do not.
    EXPECT_EQ(Count("++InitLumaloopBackgroundTask()"), 2);
    EXPECT_EQ(Count("--InitLumaloopBackgroundTask()"), 2);
    // Every set-up asks for background access again.
    EXPECT_EQ(services.backgroundTasks.AccessRequests(), 4u);
}
