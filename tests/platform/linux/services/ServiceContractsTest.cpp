/*
 * Checks the rules that callers of downloads, background tasks, video lookup, the launcher and the
 * device family can rely on, with test services in place of real ones. The fixture supplies
 * temporary folders, a test platform and those services. The download test starts coroutines, lets
 * RunUntilIdle take them as far as they can go, and then inspects their traces and statuses. The
 * last test does without the fixture to see what happens when nothing is installed.
 */
#include "platform/Exception.h"
#include "platform/Runtime.h"
#include "platform/background/BackgroundTaskBuilder.h"
#include "platform/network/BackgroundDownloader.h"
#include "platform/network/YouTube.h"
#include "platform/system/AnalyticsInfo.h"
#include "platform/system/Launcher.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/services/TestServices.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Platform;
using namespace Platform::Network;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// As the player downloads: started on the pool, resumed there after the transfer.
Task<void> DownloadOnPool(DownloadOperationPtr download, std::vector<std::string>& trace)
{
    // Moving to the pool first makes it the context the download is awaited on. The trace is held
    // by reference, so the caller's vector must outlive the task.
    co_await ResumeOn(Runtime::Pool());
    try {
        co_await download->StartAsync();
        // Stands for any end without an IOException, cancellation included; the operation's status
        // tells the two apart.
        trace.push_back("ended");
    } catch (const IOException&) {
        trace.push_back("failed");
    }
    // Reached from both branches, so the context is checked after a failure too.
    trace.push_back(Runtime::Pool().RunsOnCurrentThread() ? "on pool" : "elsewhere");
}

class ServiceContracts : public ::testing::Test {
protected:
    // Every operation made here writes to the same target, so a test that reads it should let just
    // one of them deliver content.
    DownloadOperationPtr Create(const std::string& uri)
    {
        return BackgroundDownloader().CreateDownload(Uri(uri), std::make_shared<Storage::StorageFile>(target));
    }

    Testing::TemporaryXdgFolders folders;
    Testing::TestPlatform platform;
    Testing::TestServices services;
    std::string target = folders.LocalFolder() + "/clip.mp4";
};

TEST_F(ServiceContracts, ADownloadEndsWhenItsTransferDoesAndResumesOnTheAwaitersContext)
{
    services.transfers.Script(
        "http://media.example/clip.mp4", Testing::ScriptedTransferService::Outcome::Completed("video"));
    services.transfers.Script("http://media.example/gone.mp4", Testing::ScriptedTransferService::Outcome::Error());
    std::vector<std::string> completed;
    std::vector<std::string> failed;
    std::vector<std::string> pending;
    auto good = Create("http://media.example/clip.mp4");
    auto bad = Create("http://media.example/gone.mp4");
    // No outcome is scripted for this address, so its transfer stays open until the test completes
    // it by hand.
    auto held = Create("http://media.example/later.mp4");

    // Each coroutine has its own trace, so the order in which the three end does not matter.
    auto first = DownloadOnPool(good, completed);
    auto second = DownloadOnPool(bad, failed);
    auto third = DownloadOnPool(held, pending);
    platform.RunUntilIdle();

    EXPECT_EQ(completed, (std::vector<std::string> { "ended", "on pool" }));
    EXPECT_EQ(good->Progress().Status, BackgroundTransferStatus::Completed);
    EXPECT_EQ(ReadFile(target), "video");
    EXPECT_EQ(failed, (std::vector<std::string> { "failed", "on pool" }));
    EXPECT_EQ(bad->Progress().Status, BackgroundTransferStatus::Error);
    // Although the platform is idle, the third coroutine is still suspended in StartAsync.
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(held->Progress().Status, BackgroundTransferStatus::Running);

    // Requests are counted from zero in the order they started, so 2 is the held one. Its
    // cancellation ends the await normally, without an exception.
    services.transfers.Complete(2, Testing::ScriptedTransferService::Outcome::Canceled());
    platform.RunUntilIdle();
    EXPECT_EQ(pending, (std::vector<std::string> { "ended", "on pool" }));
    EXPECT_EQ(held->Progress().Status, BackgroundTransferStatus::Canceled);
    // Finished requests stay in the list; only the pending count falls.
    EXPECT_EQ(services.transfers.Requests().size(), 3u);
    EXPECT_EQ(services.transfers.PendingCount(), 0u);

    // An operation can be started once, and a completed one refuses a second start.
    EXPECT_THROW(good->StartAsync().Get(), InvalidOperationException);
}

TEST_F(ServiceContracts, RequestsAreCheckedBeforeTheyReachTheBroker)
{
    using namespace Platform::Background;
    // 15 minutes, used further down, is accepted; 14 is just below it.
    EXPECT_THROW(TimeTrigger(14, TimeTriggerMode::Repeating), ArgumentOutOfRangeException);

    // Filled in step by step: a missing name or entry point is an ArgumentException, a missing
    // trigger an InvalidOperationException.
    BackgroundTaskBuilder builder;
    EXPECT_THROW(builder.Register().Get(), ArgumentException);
    builder.Name("Task");
    EXPECT_THROW(builder.Register().Get(), ArgumentException);
    builder.TaskEntryPoint("Tasks.Task");
    EXPECT_THROW(builder.Register().Get(), InvalidOperationException);
    // None of the three refused attempts got as far as the broker.
    EXPECT_EQ(services.backgroundTasks.RegisterCalls(), 0u);

    builder.SetTrigger(TimeTrigger(15, TimeTriggerMode::OneShot));
    EXPECT_EQ(builder.Register().Get()->Name(), "Task");
    ASSERT_EQ(services.backgroundTasks.Registrations().size(), 1u);
    EXPECT_EQ(services.backgroundTasks.Registrations()[0].trigger.Mode(), TimeTriggerMode::OneShot);
}

TEST_F(ServiceContracts, TheDoublesAnswerAsScripted)
{
    services.youTube.Script("dQw4w9WgXcQ", "https://stream.example/v.mp4");
    EXPECT_EQ(YouTube::GetVideoUriAsync("dQw4w9WgXcQ", YouTubeQuality::Quality1080P).Get().Uri.AbsoluteUri(),
        "https://stream.example/v.mp4");
    EXPECT_THROW(YouTube::GetVideoUriAsync("other", YouTubeQuality::Quality1080P).Get(), YouTubeUriNotFoundException);

    // A refused launch is still recorded, and in normalised form: the scheme in lower case and an
    // empty path turned into "/".
    services.launcher.SetResult(false);
    EXPECT_FALSE(System::Launcher::LaunchUriAsync(Uri("Lumaloop.Wpf.Protocol://")).Get());
    EXPECT_EQ(services.launcher.Launched(), std::vector<std::string> { "lumaloop.wpf.protocol:///" });

    services.deviceFamily.Set("Windows.Mobile");
    EXPECT_EQ(System::AnalyticsInfo::VersionInfo().DeviceFamily(), "Windows.Mobile");
}

// A plain TEST, so no fixture installs services. It also relies on earlier tests having removed
// theirs.
TEST(PlatformServices, UsingAServiceThatIsNotInstalledThrows)
{
    EXPECT_THROW(System::AnalyticsInfo::VersionInfo(), InvalidOperationException);
    EXPECT_THROW(Background::BackgroundTaskRegistration::AllTasks(), InvalidOperationException);
}

} // namespace
