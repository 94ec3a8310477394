/*
 * Starts the task host as a separate process with an entry point as its argument, and judges it by
 * its exit, its error output and what it leaves in the temporary local folder. The host has to
 * stay alive until both the task and the logger are done, and has to turn down arguments it cannot
 * use.
 */
#include "platform/linux/services/ChildProcess.h"
#include "platform/storage/StorageFile.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using Platform::Linux::ChildProcess;
namespace fs = std::filesystem;

namespace {

constexpr const char* entryPoint = "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger";

// The host as the broker starts it; it inherits the test's temporary XDG folders.
ChildProcess::Result RunHost(std::vector<std::string> arguments)
{
    // The path of the host, a macro supplied by the build, goes in front as the program to run.
    arguments.insert(arguments.begin(), LUMALOOP_TASK_HOST);
    return ChildProcess::Run(arguments, ChildProcess::Capture::Output, std::chrono::seconds(60));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class TaskHost : public ::testing::Test {
protected:
    Platform::Testing::TemporaryXdgFolders folders;
    std::string local = folders.LocalFolder();
    std::string cache = local + "/cache";
};

TEST_F(TaskHost, RunsTheCleanUpToItsEnd)
{
    fs::create_directories(cache);
    // Twenty files of 100,000 bytes, 2 MB in all, give the task some work, so a host that exited
    // too early could leave files behind.
    for (int i = 0; i < 20; ++i)
        std::ofstream(cache + "/clip" + std::to_string(i) + ".mp4") << std::string(100000, 'v');

    auto result = RunHost({ entryPoint });

    EXPECT_TRUE(result.Succeeded()) << result.Describe() << result.errors;
    EXPECT_FALSE(fs::exists(cache));
}

TEST_F(TaskHost, WaitsForTheLoggerBeforeItExits)
{
    std::string log = local + "/Lumaloop_ServiceLog.txt";
    std::ofstream(log).flush();

    // There is no cache folder, so the failed lookup produces a record, which is in the file after
    // the exit only if the host let the writer finish.
    auto result = RunHost({ entryPoint });

    EXPECT_TRUE(result.Succeeded()) << result.Describe() << result.errors;
    EXPECT_NE(ReadFile(log).find("Cannot find the folder"), std::string::npos) << ReadFile(log);
}

TEST_F(TaskHost, RefusesAnUnknownEntryPoint)
{
    // Three refusals: an unknown name, no argument at all, and a valid name followed by one
    // argument too many.
    for (const auto& arguments : std::vector<std::vector<std::string>> {
             { "LumaloopBackgroundTasks.NoSuchTask" }, {}, { entryPoint, "extra" } }) {
        auto result = RunHost(arguments);
        // Asking for an ordinary exit as well as a non-zero code keeps a crash from passing as a
        // refusal.
        EXPECT_EQ(result.outcome, ChildProcess::Outcome::Exited);
        EXPECT_NE(result.code, 0);
        EXPECT_FALSE(result.errors.empty());
    }
    auto unknown = RunHost({ "LumaloopBackgroundTasks.NoSuchTask" });
    EXPECT_NE(unknown.errors.find("LumaloopBackgroundTasks.NoSuchTask"), std::string::npos) << unknown.errors;
}

} // namespace
