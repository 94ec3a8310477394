#include "app/model/PlaylistModel.h"
#include "app/model/SettingsModel.h"
#include "app/persistence/ObjectXMLSerializer.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "tests/app/shell/LumaloopProcess.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>

using namespace std::chrono_literals;

namespace {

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
    Platform::Testing::TemporaryXdgFolders folders;
    const std::string settingsPath = folders.LocalFolder() + "/Lumaloop.settings";
    for (auto _ : state) {
        std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << document;
        auto start = std::chrono::steady_clock::now();
        Lumaloop::Testing::LumaloopProcess player;
        if (!player.WaitForLine("Page shown: Lumaloop.View.MainPage", 30s)) {
            state.SkipWithError("the player page never showed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        player.Terminate();
        player.Wait(30s);
    }
}

} // namespace

BENCHMARK_CAPTURE(LaunchToFirstPage, EmptyDocument, std::string())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(LaunchToFirstPage, ThousandEntries, ThousandEntryDocument())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
