/*
 * Times the real player as a separate process, from outside: how long a launch takes to show its
 * page, and how long a dropped settings file takes to appear in the saved settings. Both work in
 * temporary folders, wait for the player's page line with a 30-second limit, and pass their own
 * clock readings to the benchmark as manual time. The launch case starts a process per iteration,
 * while the push case keeps one process for the whole run.
 */
#include "app/model/PlaylistModel.h"
#include "app/model/SettingsModel.h"
#include "app/persistence/ObjectXMLSerializer.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "tests/app/shell/LumaloopProcess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Builds the large input for the launch case with the app's own serializer, so the player reads a
// document in its own format.
std::string ThousandEntryDocument()
{
    auto settings = std::make_shared<Lumaloop::Model::SettingsModel>();
    auto& playlist = *settings->lumaloopSettingsmodel->playlists->Playlist;
    for (int i = 0; i < 1000; ++i) {
        auto entry = std::make_shared<Lumaloop::Model::PlaylistModel>();
        entry->Path = "https://media.example.org/videos/clip-" + std::to_string(i) + ".mp4";
        entry->IsFile = i % 2 == 0;
        playlist.Append(entry);
    }
    return Lumaloop::Common::ObjectXMLSerializer<Lumaloop::Model::SettingsModel>::SerializeXml(settings);
}

// From the start of the process to the first frame that shows the player page; every start is a new
// process over the same settings text.
void LaunchToFirstPage(benchmark::State& state, const std::string& document)
{
    // Offscreen unless the caller picks a platform (QT_QPA_PLATFORM=xcb under Xvfb draws with OpenGL).
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Created before the player starts, so that the process and this benchmark use the same local
    // folder.
    Platform::Testing::TemporaryXdgFolders folders;
    const std::string settingsPath = folders.LocalFolder() + "/Lumaloop.settings";
    for (auto _ : state) {
        // The temporary stream closes at the end of this statement, so the document is complete
        // before the launch; truncating removes whatever an earlier iteration left there.
        std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << document;
        auto start = std::chrono::steady_clock::now();
        Lumaloop::Testing::LumaloopProcess player;
        if (!player.WaitForLine("Page shown: Lumaloop.View.MainPage", 30s)) {
            state.SkipWithError("the player page never showed");
            break;
        }
        // Taken before Terminate, so the shutdown is not part of the result.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        player.Terminate();
        player.Wait(30s);
    }
}

// From a drop file renamed into place to the settings document holding its playlist, on one running
// player: the poll's phase (up to 10 s) plus the overlay's second.
void PushToNewPlaylist(benchmark::State& state)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Platform::Testing::TemporaryXdgFolders folders;
    const std::string local = folders.LocalFolder();
    Lumaloop::Testing::LumaloopProcess player;
    if (!player.WaitForLine("Page shown: Lumaloop.View.MainPage", 30s)) {
        state.SkipWithError("the player page never showed");
        return;
    }
    int push = 0;
    std::vector<double> latencies;
    for (auto _ : state) {
        auto settings = std::make_shared<Lumaloop::Model::SettingsModel>();
        auto entry = std::make_shared<Lumaloop::Model::PlaylistModel>();
        // A new name for each push, so finding it in the settings proves that this push arrived
        // and not an earlier one.
        std::string name = "push-" + std::to_string(++push) + ".mp4";
        entry->Path = "https://media.invalid/" + name;
        settings->lumaloopSettingsmodel->playlists->Playlist->Append(entry);
        // Written under another name first: a rename within one folder is atomic, so the player's
        // poll sees either no drop file or a whole one.
        std::ofstream(local + "/.push", std::ios::binary)
            << Lumaloop::Common::ObjectXMLSerializer<Lumaloop::Model::SettingsModel>::SerializeXml(settings);
        // Started after the writing, so only the player's reaction is timed.
        auto start = std::chrono::steady_clock::now();
        std::filesystem::rename(local + "/.push", local + "/LumaloopMDM.settings");
        for (;;) {
            // Read afresh on each pass; a file that is missing or only partly written lacks the
            // name and just leads to another try.
            std::ifstream document(local + "/Lumaloop.settings");
            std::string text { std::istreambuf_iterator<char>(document), {} };
            if (text.find(name) != std::string::npos)
                break;
            if (std::chrono::steady_clock::now() - start > 30s) {
                state.SkipWithError("the push was not taken within 30 s");
                return;
            }
            // The result can be late by about this pause plus the time of one read.
            std::this_thread::sleep_for(20ms);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        latencies.push_back(seconds * 1000);
        // Pushes land at different phases of the poll.
        std::this_thread::sleep_for(std::chrono::milliseconds(1700 * (push % 6)));
    }
    player.Terminate();
    player.Wait(30s);
    // With no sample, the index and back() below would read from an empty vector.
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    // For 20 samples this is index 10, the upper of the two middle values.
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
}

} // namespace

BENCHMARK(PushToNewPlaylist)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// One launch per repetition, so the reported mean, median and deviation are taken over 15 separate
// launches.
BENCHMARK_CAPTURE(LaunchToFirstPage, EmptyDocument, std::string())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// Building the document falls outside the manually set time, so the difference from the case above
// comes from the player handling the longer text.
BENCHMARK_CAPTURE(LaunchToFirstPage, ThousandEntries, ThousandEntryDocument())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
