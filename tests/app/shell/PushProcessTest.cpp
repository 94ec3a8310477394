/*
 * Starts the real player as a child process in temporary XDG folders and pushes settings documents
 * to it along two file-based ways: a drop file in the local folder and a container directory below
 * the data folder. The test sees the player only through files, output lines and the exit code, so
 * each push is followed by polling until its effect shows or a deadline passes. The steps build on
 * each other: the broken document at the end is judged against the settings that the second push
 * left.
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

std::string Document(const std::string& url)
{
    return "<Lumaloop Platform=\"WINDOWS\">\r\n\t<LumaloopSettings>\r\n\t\t<Playlists>\r\n\t\t\t<Playlist>\r\n"
           "\t\t\t\t<PlaylistModel Path=\""
        + url
        + "\" IsFile=\"false\"></PlaylistModel>\r\n\t\t\t</Playlist>\r\n\t\t</Playlists>\r\n"
          "\t</LumaloopSettings>\r\n</Lumaloop>";
}

std::string Read(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Written under a temporary name and renamed into place, as a fleet tool must.
void Publish(const std::filesystem::path& target, const std::string& text)
{
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and puts the whole document in place in one step.
    auto temporary = target.parent_path() / (".incoming-" + target.filename().string());
    // The stream is a temporary object, so it is flushed and closed at the end of this statement,
    // before the rename.
    std::ofstream(temporary, std::ios::binary) << text;
    std::filesystem::rename(temporary, target);
}

bool Within(std::chrono::seconds limit, const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    // Asked once more after the deadline, so a condition that came true during the last sleep
    // still counts.
    return done();
}

} // namespace

// The device-management channels end to end: the running player takes a pushed document within a poll
// (10 s, plus the overlay's second) and keeps its settings when a document is no settings document.
TEST(PushProcess, DropFileAndContainerReachTheSettingsDocumentAndABadDocumentChangesNothing)
{
    Platform::Testing::TemporaryXdgFolders folders;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path local = folders.LocalFolder();
    // The empty log file has to exist before the player starts, or the early records looked for at
    // the end could be lost.
    std::ofstream(local / "Lumaloop_ServiceLog.txt");
    const auto settings = local / "Lumaloop.settings";
    const auto dropFile = local / "LumaloopMDM.settings";
    const auto containers = std::filesystem::path(folders.Root()) / "data/lumaloop/Settings";

    LumaloopProcess player;
    ASSERT_TRUE(player.WaitForLine("Page shown: Lumaloop.View.MainPage", 20s));

    Publish(dropFile, Document("https://videos.invalid/first.mp4"));
    // 13 s is the 10 s poll plus the overlay's second, with 2 s to spare.
    EXPECT_TRUE(Within(13s, [&] { return Read(settings).find("first.mp4") != std::string::npos; }));
    EXPECT_TRUE(Within(2s, [&] { return !std::filesystem::exists(dropFile); }));

    // The container is filled under a hidden name and then renamed as a directory, so it appears
    // together with its finished content.
    std::filesystem::create_directories(containers / ".incoming");
    std::ofstream(containers / ".incoming" / "Server", std::ios::binary)
        << Document("https://videos.invalid/second.mp4");
    std::filesystem::rename(containers / ".incoming", containers / "Managed.App.Settings");
    EXPECT_TRUE(Within(13s, [&] { return Read(settings).find("second.mp4") != std::string::npos; }));
    EXPECT_FALSE(std::filesystem::exists(containers / "Managed.App.Settings"));

    Publish(dropFile, "<Lumaloop><broken");
    EXPECT_TRUE(Within(13s, [&] { return !std::filesystem::exists(dropFile); }));
    // The drop file may vanish before its content has had any effect, so a wrong write gets half a
    // second to show.
    std::this_thread::sleep_for(500ms);
    EXPECT_NE(Read(settings).find("second.mp4"), std::string::npos);

    player.Terminate();
    EXPECT_EQ(player.Wait(20s), 0);
    std::string log = Read(local / "Lumaloop_ServiceLog.txt");
    EXPECT_NE(log.find("++LoadSettings"), std::string::npos);
    EXPECT_NE(log.find("--LoadSettings"), std::string::npos);
}
