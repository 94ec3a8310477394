/*
 * Runs the cache clean-up task inside the test process on a temporary local folder, then checks
 * what is left on disk and what reached the log. The shared path is RunTask: it starts the task,
 * lets the test platform work until it is idle and drains the logger, so a test can read the log
 * straight afterwards. A failing deletion is simulated through the storage fault hook. A separate
 * test covers how tasks are created from their entry point names.
 */
#include "background_tasks/PeriodicCacheDeleteTimeTrigger.h"

#include "background_tasks/ActivationFactory.h"
#include "background_tasks/BackgroundTaskInstance.h"
#include "logging/Logger.h"
#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace std::chrono_literals;
using LumaloopBackgroundTasks::PeriodicCacheDeleteTimeTrigger;
using Utility::Logger::Logger;
namespace fs = std::filesystem;

namespace {

class CacheCleanUp : public ::testing::Test {
protected:
    CacheCleanUp()
    {
        // With the log file in place from the start, the logger keeps the very first record.
        std::ofstream(log).flush();
    }
    // The hook is set through a free function and not on the fixture, so it is cleared here to
    // keep the simulated failure out of later tests.
    ~CacheCleanUp() override { Platform::Storage::SetStorageFaultHook(nullptr); }

    void RunTask()
    {
        LumaloopBackgroundTasks::BackgroundTaskInstance instance;
        auto run = PeriodicCacheDeleteTimeTrigger().Run(instance);
        platform.RunUntilIdle();
        // A task that still waits for something once the platform is idle fails here instead of
        // hanging the test.
        ASSERT_TRUE(run.IsCompleted());
        ASSERT_TRUE(Logger::Drain(20s));
    }

    std::string LogText()
    {
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    void FillCache()
    {
        // A filled file, an empty one and one in a subfolder: the removal has to be recursive to
        // succeed.
        fs::create_directories(cache + "/nested");
        std::ofstream(cache + "/clip.mp4") << "video";
        std::ofstream(cache + "/other.mp4").flush();
        std::ofstream(cache + "/nested/deep.mp4") << "x";
    }

    Platform::Testing::TemporaryXdgFolders folders;
    Platform::Testing::TestPlatform platform;
    // The order of these members matters: each path is built from members declared above it, and
    // the log path must be ready when the constructor's body creates the file.
    std::string local = folders.LocalFolder();
    std::string cache = local + "/cache";
    std::string log = local + "/Lumaloop_ServiceLog.txt";
};

TEST_F(CacheCleanUp, RemovesTheCacheFolderWholeAndLogsNothing)
{
    FillCache();
    std::ofstream(local + "/Lumaloop.settings") << "<SettingsModel />";

    RunTask();

    EXPECT_FALSE(fs::exists(cache));
    EXPECT_TRUE(fs::exists(local + "/Lumaloop.settings"));
    // The log started empty, so a single record of any kind would show here.
    EXPECT_EQ(LogText(), "");
}

TEST_F(CacheCleanUp, WithoutACacheFolderLogsTheLookupFailureAndChangesNothing)
{
    std::ofstream(local + "/Lumaloop.settings") << "<SettingsModel />";

    RunTask();

    std::string text = LogText();
    EXPECT_NE(text.find("Cannot find the folder"), std::string::npos) << text;
    // The record must name the folder it looked for, here with a slash at its end.
    EXPECT_NE(text.find("/cache/"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(cache));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(local))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string> { "Lumaloop.settings", "Lumaloop_ServiceLog.txt" }));
}

TEST_F(CacheCleanUp, AFailedDeletionIsLoggedAndLeavesTheCache)
{
    FillCache();
    // A cache file the app still holds: on Linux an open file does not stop a deletion, so the failure is
    // made here.
    Platform::Storage::SetStorageFaultHook([](const std::string& operation, const std::string&) {
        // The hook throws for deletions alone and lets other operations pass, so the task gets as
        // far as the deletion.
        if (operation == "delete")
            throw Platform::IOException("Cannot delete: file in use");
    });

    RunTask();

    EXPECT_TRUE(fs::exists(cache + "/clip.mp4"));
    EXPECT_NE(LogText().find("Cannot delete: file in use"), std::string::npos) << LogText();
}

TEST(ActivationFactory, CreatesTasksByTheirEntryPoints)
{
    auto task = LumaloopBackgroundTasks::ActivationFactory::ActivateInstance(
        "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger");
    EXPECT_NE(std::dynamic_pointer_cast<PeriodicCacheDeleteTimeTrigger>(task), nullptr);
    // Each activation makes a new object and does not hand out a shared one.
    EXPECT_NE(task,
        LumaloopBackgroundTasks::ActivationFactory::ActivateInstance(
            "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger"));
    // The name has to match exactly: an empty name, one without its namespace, an unknown one and
    // one in lower case all give null.
    for (const char* name : { "", "PeriodicCacheDeleteTimeTrigger", "LumaloopBackgroundTasks.Other",
             "lumaloopbackgroundtasks.periodiccachedeletetimetrigger" })
        EXPECT_EQ(LumaloopBackgroundTasks::ActivationFactory::ActivateInstance(name), nullptr) << name;
}

} // namespace
