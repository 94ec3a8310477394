/*
 * Runs the player as a real process on Qt's offscreen platform and checks it from outside: its
 * start, a later activation while it runs, its orderly end, and the refusal of a bad command line.
 * The fixture prepares the environment and the log file before a test body launches anything. The
 * tests then rely on files, output lines and exit codes alone.
 */
#include "platform/testing/TemporaryXdgFolders.h"
#include "tests/app/shell/LumaloopProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using Lumaloop::Testing::LumaloopProcess;

namespace {

class ShellProcess : public ::testing::Test {
protected:
    // Records made before the log file exists are lost by design; the file exists from the start here.
    ShellProcess()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::ofstream(LocalPath("Lumaloop_ServiceLog.txt"));
    }

    std::string LocalPath(const std::string& name) const { return folders.LocalFolder() + "/" + name; }
    static std::string Read(const std::string& path)
    {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    // The documents are written in the background, just after the page shows.
    static bool Eventually(const std::function<bool()>& done)
    {
        // Up to 500 sleeps of 10 ms give at least 5 s before giving up, plus the time the checks
        // themselves take.
        for (int i = 0; i < 500 && !done(); ++i)
            std::this_thread::sleep_for(10ms);
        return done();
    }

    // Members are built before the constructor's body runs, so the folder is there when the body
    // creates the log file.
    Platform::Testing::TemporaryXdgFolders folders;
};

} // namespace

TEST_F(ShellProcess, StartsShowsThePlayerAndTakesOverALaterActivation)
{
    LumaloopProcess player;
    ASSERT_TRUE(player.WaitForLine("Page shown: Lumaloop.View.MainPage", 20s));
    // A missing file also reads as empty, so this waits for content and not merely for the file.
    EXPECT_TRUE(Eventually([&] { return !Read(LocalPath("Lumaloop.settings")).empty(); }));
    EXPECT_TRUE(Eventually([&] { return !Read(LocalPath("MediaPlayerSettings.txt")).empty(); }));

    // The second process has to end by itself with 0 while the first one is still running.
    EXPECT_EQ(LumaloopProcess::Run({ "lumaloop:x" }, 20s), 0);
    EXPECT_TRUE(Eventually([&] {
        return Read(LocalPath("Lumaloop_ServiceLog.txt")).find("Screensaver Launched Application") != std::string::npos;
    }));

    player.Terminate();
    EXPECT_EQ(player.Wait(20s), 0);
    // Looked at only after the exit, when no more output can follow; QML warnings name their
    // source by its qrc:/ path.
    for (const auto& line : player.Lines())
        EXPECT_EQ(line.find("qrc:/"), std::string::npos) << "a QML warning: " << line;
}

TEST_F(ShellProcess, ACommandLineThatIsNoActivationIsRefused)
{
    LumaloopProcess refused({ "not a uri" });
    EXPECT_EQ(refused.Wait(20s), 2);
    ASSERT_FALSE(refused.Lines().empty());
    EXPECT_NE(refused.Lines()[0].find("Not an absolute URI: not a uri"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(LocalPath("Lumaloop.settings")));
}
