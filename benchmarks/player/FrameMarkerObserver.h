#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace Lumaloop::Benchmarks {

// Watches the marker strip the benchmark clips carry in their top-left corner, straight off the X
// server's screen: block 0 has the clip's colour (red, green, blue), blocks 1 to 8 the frame number in
// binary (white is 1). It polls about every millisecond and records each change of what is on screen
// with its time, so the times are when a frame really reached the screen, whoever drew it.
class FrameMarkerObserver {
public:
    struct Change {
        // Since Start.
        double milliseconds;
        // -1 when no marker shows (black, or nothing yet).
        int clip;
        int frame;
    };

    FrameMarkerObserver(const std::string& display, int blockPixels);
    ~FrameMarkerObserver();

    void Start();
    std::vector<Change> Stop();

private:
    void Run();

    std::string display_;
    int block_;
    std::atomic<bool> running_ { false };
    std::thread thread_;
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::vector<Change> changes_;
};

} // namespace Lumaloop::Benchmarks
