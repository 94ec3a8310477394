// Plays three clips in a loop for a minute under Xvfb with a window manager, with plain mpv (as it comes,
// and with its GPU renderer forced) and with the Qt Quick program around our player, and compares what reaches the
// screen (the stall at each change of item, from frame times read off the screen), the CPU time, the peak memory, and
// the time from launch to the first frame. LUMALOOP_BENCH_SECONDS shortens the minute for a quick look;
// LUMALOOP_BENCH_TRACE names a folder for the frame times seen on screen (one CSV per run).
#include "ChildProcess.h"
#include "FrameMarkerObserver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Lumaloop::Benchmarks::ChildProcess;
using Lumaloop::Benchmarks::FrameMarkerObserver;
namespace fs = std::filesystem;

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
// Marker blocks as they show on the 1920x1080 screen.
constexpr int ScreenBlock = 96;
constexpr int FramesPerClip = 150;

int Seconds()
{
    const char* text = std::getenv("LUMALOOP_BENCH_SECONDS");
    return text ? std::max(5, std::atoi(text)) : 60;
}

fs::path Here()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Three 5-second 30 fps clips with sound: a moving test picture and the marker strip.
std::vector<std::string> MakeClips(int width, int height)
{
    auto folder = fs::temp_directory_path() / ("lumaloop-bench-" + std::to_string(height));
    fs::create_directories(folder);
    int block = ScreenBlock * width / ScreenWidth;
    const char* colours[] = { "red", "lime", "blue" };
    std::vector<std::string> files;
    for (int clip = 0; clip < 3; ++clip) {
        auto file = (folder / ("clip" + std::to_string(clip) + ".mp4")).string();
        files.push_back(file);
        if (fs::exists(file))
            continue;
        std::string filter = "drawbox=x=0:y=0:w=" + std::to_string(block) + ":h=" + std::to_string(block)
            + ":color=" + colours[clip] + ":t=fill,drawbox=x=" + std::to_string(block)
            + ":y=0:w=" + std::to_string(8 * block) + ":h=" + std::to_string(block) + ":color=black:t=fill";
        for (int bit = 0; bit < 8; ++bit) {
            filter += ",drawbox=x=" + std::to_string((bit + 1) * block) + ":y=0:w=" + std::to_string(block)
                + ":h=" + std::to_string(block) + ":color=white:t=fill:enable='mod(floor(n/" + std::to_string(1 << bit)
                + "),2)'";
        }
        auto command = "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=" + std::to_string(width) + "x"
            + std::to_string(height) + ":rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000 -t 5 -vf \"" + filter
            + "\" -pix_fmt yuv420p -c:v libx264 -preset veryfast -crf 20 -c:a aac -shortest " + file;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("ffmpeg failed: " + command);
    }
    return files;
}

// A virtual screen with a small window manager, so full screen means full screen.
class Screen {
public:
    Screen()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            throw std::runtime_error("pipe failed");
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string> { "Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24", "-nolisten", "tcp" },
            ChildProcess::Environment {}, pipe[1]);
        close(pipe[1]);
        std::string number;
        char c;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipe[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
        manager_ = std::make_unique<ChildProcess>(
            std::vector<std::string> { "matchbox-window-manager", "-use_titlebar", "no" },
            ChildProcess::Environment { { "DISPLAY", display_ } });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    const std::string& Display() const noexcept { return display_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> manager_;
    std::string display_;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

struct Run {
    double firstFrameMs = 0;
    double cpuSeconds = 0;
    double peakRssMiB = 0;
    double stallMeanMs = 0;
    double stallMaxMs = 0;
    // How long the first frame of the next item shows: with the stall, the whole hitch of a change.
    double firstFrameShownMeanMs = 0;
    double frameIntervalMs = 0;
    int transitions = 0;
    int blackFlashes = 0;
    int framesLostAtTransitions = 0;
};

void Trace(const std::string& who, const std::vector<FrameMarkerObserver::Change>& changes)
{
    const char* folder = std::getenv("LUMALOOP_BENCH_TRACE");
    if (!folder)
        return;
    std::ofstream out(fs::path(folder) / (who + ".csv"));
    out << "ms,clip,frame\n";
    for (const auto& change : changes)
        out << change.milliseconds << ',' << change.clip << ',' << change.frame << '\n';
}

Run Measure(const std::string& who, const std::vector<std::string>& argv, ChildProcess::Environment environment)
{
    environment.emplace_back("DISPLAY", TheScreen().Display());
    FrameMarkerObserver observer(TheScreen().Display(), ScreenBlock);
    observer.Start();
    ChildProcess player(argv, environment);
    std::this_thread::sleep_for(std::chrono::seconds(Seconds()));
    auto usage = player.Terminate();
    auto changes = observer.Stop();
    Trace(who, changes);

    Run run;
    run.cpuSeconds = usage.cpuSeconds;
    run.peakRssMiB = usage.peakRssMiB;
    auto first = std::find_if(changes.begin(), changes.end(), [](const auto& c) { return c.clip >= 0; });
    if (first == changes.end())
        throw std::runtime_error("no frame reached the screen");
    run.firstFrameMs = first->milliseconds;
    std::vector<double> stalls, intervals, firstShown;
    const FrameMarkerObserver::Change* shown = &*first;
    bool black = false;
    for (auto it = first + 1; it != changes.end(); ++it) {
        if (it->clip < 0) {
            black = true;
            continue;
        }
        if (it->clip != shown->clip) {
            stalls.push_back(it->milliseconds - shown->milliseconds);
            run.blackFlashes += black ? 1 : 0;
            run.framesLostAtTransitions += (FramesPerClip - 1 - shown->frame) + it->frame;
        } else if (it->frame == shown->frame + 1) {
            intervals.push_back(it->milliseconds - shown->milliseconds);
            if (shown->frame == 0 && !stalls.empty())
                firstShown.push_back(it->milliseconds - shown->milliseconds);
        }
        black = false;
        shown = &*it;
    }
    run.transitions = static_cast<int>(stalls.size());
    if (!stalls.empty()) {
        run.stallMeanMs = std::accumulate(stalls.begin(), stalls.end(), 0.0) / stalls.size();
        run.stallMaxMs = *std::max_element(stalls.begin(), stalls.end());
    }
    if (!firstShown.empty())
        run.firstFrameShownMeanMs = std::accumulate(firstShown.begin(), firstShown.end(), 0.0) / firstShown.size();
    if (!intervals.empty())
        run.frameIntervalMs = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
    return run;
}

void Compare(benchmark::State& state);

void Report(benchmark::State& state, const char* who, const Run& run)
{
    std::string prefix = who;
    state.counters[prefix + "_first_frame_ms"] = run.firstFrameMs;
    state.counters[prefix + "_cpu_s"] = run.cpuSeconds;
    state.counters[prefix + "_peak_rss_MiB"] = run.peakRssMiB;
    state.counters[prefix + "_stall_mean_ms"] = run.stallMeanMs;
    state.counters[prefix + "_stall_max_ms"] = run.stallMaxMs;
    state.counters[prefix + "_first_frame_shown_ms"] = run.firstFrameShownMeanMs;
    state.counters[prefix + "_frame_interval_ms"] = run.frameIntervalMs;
    state.counters[prefix + "_transitions"] = run.transitions;
    state.counters[prefix + "_black_flashes"] = run.blackFlashes;
    state.counters[prefix + "_frames_lost"] = run.framesLostAtTransitions;
}

void LoopThreeClips(benchmark::State& state)
{
    try {
        Compare(state);
    } catch (const std::exception& error) {
        // Reported, so the screen and the players still get ended on the way out.
        state.SkipWithError(error.what());
    }
}

void Compare(benchmark::State& state)
{
    auto files = MakeClips(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        auto resolution = std::to_string(state.range(1));
        std::vector<std::string> mpv { "mpv", "--loop-playlist=inf", "--fs", "--ao=null", "--no-terminal" };
        mpv.insert(mpv.end(), files.begin(), files.end());
        auto plain = Measure("mpv-" + resolution, mpv, {});
        // mpv refuses its GPU renderer on a software GL (it falls back to its SDL output); forced, it draws
        // with the renderer ours uses.
        std::vector<std::string> gpu { "mpv", "--loop-playlist=inf", "--fs", "--ao=null", "--no-terminal", "--vo=gpu",
            "--gpu-sw" };
        gpu.insert(gpu.end(), files.begin(), files.end());
        auto plainGpu = Measure("mpv-gpu-" + resolution, gpu, {});
        std::vector<std::string> probe { (Here() / "player_probe").string() };
        probe.insert(probe.end(), files.begin(), files.end());
        auto ours = Measure("ours-" + resolution, probe, { { "LUMALOOP_MPV_AO", "null" } });
        Report(state, "mpv", plain);
        Report(state, "mpv_gpu", plainGpu);
        Report(state, "ours", ours);
        state.counters["ratio_cpu"] = ours.cpuSeconds / plain.cpuSeconds;
        state.counters["ratio_peak_rss"] = ours.peakRssMiB / plain.peakRssMiB;
        state.counters["ratio_first_frame"] = ours.firstFrameMs / plain.firstFrameMs;
        state.counters["ratio_gpu_cpu"] = ours.cpuSeconds / plainGpu.cpuSeconds;
        state.counters["ratio_gpu_peak_rss"] = ours.peakRssMiB / plainGpu.peakRssMiB;
        state.counters["ratio_gpu_first_frame"] = ours.firstFrameMs / plainGpu.firstFrameMs;
    }
}

} // namespace

BENCHMARK(LoopThreeClips)->Args({ 1280, 720 })->Args({ 1920, 1080 })->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
