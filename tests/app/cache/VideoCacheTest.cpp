/*
 * Checks that clearing the video cache removes just its own folder, and that the periodic clearing
 * task is registered according to the access answer and the names already present. The tests start
 * an operation, run the platform until it is idle, and then look at real files in temporary
 * folders, the recorded registrations and the log. An empty log is part of the expected result
 * where a call should stay silent.
 */
#include "app/cache/VideoCache.h"

#include "app/persistence/ApplicationConstants.h"
#include "logging/Logger.h"
#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/services/TestServices.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace std::chrono_literals;
using namespace Platform::Background;
using Lumaloop::Common::ApplicationConstants;
namespace Utils = Lumaloop::Common::Utils;
namespace fs = std::filesystem;

namespace {

class VideoCache : public ::testing::Test {
protected:
    VideoCache()
    {
        // With the log file in place from the start, the logger keeps the very first record.
        std::ofstream(log).flush();
    }
    // The hook is set through a static call and would outlive the test that set it, so it is
    // cleared after each one.
    ~VideoCache() override { Platform::Storage::SetStorageFaultHook(nullptr); }

    // Waits up to 20 seconds for pending records before reading, so that an empty result means
    // nothing was logged rather than not yet written. EXPECT is used because ASSERT cannot return
    // from a function with a value.
    std::string LogText()
    {
        EXPECT_TRUE(Utility::Logger::Logger::Drain(20s));
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The folders come first because an output stream does not create them; making "nested" also
    // makes the cache folder above it.
    void FillCache()
    {
        fs::create_directories(cache + "nested");
        std::ofstream(cache + "clip.mp4") << "video";
        std::ofstream(cache + "nested/deep.mp4") << "x";
    }

    // Members are built in this order: `local` needs `folders`, and `cache` and `log` need
    // `local`.
    Platform::Testing::TemporaryXdgFolders folders;
    Platform::Testing::TestPlatform platform;
    Platform::Testing::TestServices services;
    std::string local = folders.LocalFolder();
    std::string cache = local + "/cache/";
    std::string log = local + "/Lumaloop_ServiceLog.txt";
};

TEST_F(VideoCache, IsTheLocalFoldersCacheFolder)
{
    EXPECT_EQ(ApplicationConstants::cacheFolder(), cache);
}

TEST_F(VideoCache, DeleteCacheRemovesTheFolderWhole)
{
    FillCache();
    // This file sits beside the cache folder and shows that the deletion does not reach its
    // parent.
    std::ofstream(local + "/Lumaloop.settings") << "<SettingsModel />";

    Utils::DeleteCache();
    platform.RunUntilIdle();

    EXPECT_FALSE(fs::exists(cache));
    EXPECT_TRUE(fs::exists(local + "/Lumaloop.settings"));
    EXPECT_EQ(LogText(), "");
}

TEST_F(VideoCache, DeleteCacheIsSilent)
{
    // No cache folder: nothing to do.
    Utils::DeleteCache();
    platform.RunUntilIdle();
    EXPECT_FALSE(fs::exists(cache));

    // A deletion that fails (on Windows, a file in use) leaves the cache as it is.
    FillCache();
    // Throws for "delete" alone; other storage operations carry on as usual.
    Platform::Storage::SetStorageFaultHook([](const std::string& operation, const std::string&) {
        if (operation == "delete")
            throw Platform::IOException("Cannot delete: file in use");
    });
    Utils::DeleteCache();
    platform.RunUntilIdle();
    EXPECT_TRUE(fs::exists(cache + "clip.mp4"));

    EXPECT_EQ(LogText(), "");
}

struct AccessCase {
    const char* name;
    BackgroundAccessStatus access;
    bool registers;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails.
void PrintTo(const AccessCase& value, std::ostream* out)
{
    *out << value.name;
}

class Registration : public VideoCache, public ::testing::WithParamInterface<AccessCase> { };

TEST_P(Registration, FollowsTheAccessAnswer)
{
    services.backgroundTasks.SetAccess(GetParam().access);

    Utils::StartPeriodicCacheDeleteTimeTrigger();
    platform.RunUntilIdle();

    EXPECT_EQ(services.backgroundTasks.AccessRequests(), 1u);
    const auto& registrations = services.backgroundTasks.Registrations();
    // An assertion, because the checks below index the first element.
    ASSERT_EQ(registrations.size(), GetParam().registers ? 1u : 0u);
    if (GetParam().registers) {
        EXPECT_EQ(registrations[0].name, "PeriodicCacheDeleteTimeTrigger");
        EXPECT_EQ(registrations[0].entryPoint, "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger");
        EXPECT_EQ(registrations[0].trigger.FreshnessTime(), 1440u);
        EXPECT_EQ(registrations[0].trigger.Mode(), TimeTriggerMode::Repeating);
    }
    EXPECT_EQ(LogText(), "");
}

// Only the two denials prevent registration; Unspecified counts as permission.
INSTANTIATE_TEST_SUITE_P(VideoCache, Registration,
    ::testing::Values(AccessCase { "DeniedBySystemPolicy", BackgroundAccessStatus::DeniedBySystemPolicy, false },
        AccessCase { "DeniedByUser", BackgroundAccessStatus::DeniedByUser, false },
        AccessCase { "Unspecified", BackgroundAccessStatus::Unspecified, true },
        AccessCase { "AlwaysAllowed", BackgroundAccessStatus::AlwaysAllowed, true },
        AccessCase { "AllowedSubjectToSystemPolicy", BackgroundAccessStatus::AllowedSubjectToSystemPolicy, true }));

TEST_F(VideoCache, AnExistingRegistrationOfThatNameIsLeftAlone)
{
    // Entry point and trigger both differ from what the code registers, so a replacement would
    // show in the checks below.
    services.backgroundTasks.AddExisting(
        { "PeriodicCacheDeleteTimeTrigger", "Older.EntryPoint", TimeTrigger(15, TimeTriggerMode::OneShot) });

    Utils::StartPeriodicCacheDeleteTimeTrigger();
    platform.RunUntilIdle();

    EXPECT_EQ(services.backgroundTasks.RegisterCalls(), 0u);
    ASSERT_EQ(services.backgroundTasks.Registrations().size(), 1u);
    EXPECT_EQ(services.backgroundTasks.Registrations()[0].entryPoint, "Older.EntryPoint");
    EXPECT_EQ(LogText(), "");
}

// The first call registers the task; the next two find its name taken. Three calls thus give three
// access requests but one registration.
TEST_F(VideoCache, EveryCallAsksForAccessAgain)
{
    for (int i = 0; i < 3; ++i) {
        Utils::StartPeriodicCacheDeleteTimeTrigger();
        platform.RunUntilIdle();
    }
    EXPECT_EQ(services.backgroundTasks.AccessRequests(), 3u);
    EXPECT_EQ(services.backgroundTasks.RegisterCalls(), 1u);
}

// The existing name differs only in letter case, so it does not block the new one and the list
// grows from 1 to 2.
TEST_F(VideoCache, NamesAreComparedExactly)
{
    services.backgroundTasks.AddExisting(
        { "periodiccachedeletetimetrigger", "Other", TimeTrigger(1440, TimeTriggerMode::Repeating) });

    Utils::StartPeriodicCacheDeleteTimeTrigger();
    platform.RunUntilIdle();

    EXPECT_EQ(services.backgroundTasks.RegisterCalls(), 1u);
    EXPECT_EQ(services.backgroundTasks.Registrations().size(), 2u);
}

TEST_F(VideoCache, ARegistrationFailureIsLogged)
{
    services.backgroundTasks.FailNextRegistration(
        std::make_exception_ptr(Platform::IOException("systemctl --user enable failed")));

    Utils::StartPeriodicCacheDeleteTimeTrigger();
    platform.RunUntilIdle();

    EXPECT_TRUE(services.backgroundTasks.Registrations().empty());
    // The call itself does not throw; the text of the failure has to turn up in the log.
    EXPECT_NE(LogText().find("systemctl --user enable failed"), std::string::npos);
}

} // namespace
