/*
 * Samples one row of pixels from the X root window on a thread of its own, decodes the clip and
 * frame number from it, and stores an entry when either differs from the last sample. Start resets
 * the list and the clock before the thread begins; Stop ends the thread and returns a copy of the
 * list.
 */
#include "FrameMarkerObserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <stdexcept>

namespace Lumaloop::Benchmarks {

FrameMarkerObserver::FrameMarkerObserver(const std::string& display, int blockPixels)
    : display_(display)
    , block_(blockPixels)
{
}

FrameMarkerObserver::~FrameMarkerObserver()
{
    if (running_)
        Stop();
}

void FrameMarkerObserver::Start()
{
    changes_.clear();
    start_ = std::chrono::steady_clock::now();
    running_ = true;
    thread_ = std::thread(&FrameMarkerObserver::Run, this);
}

std::vector<FrameMarkerObserver::Change> FrameMarkerObserver::Stop()
{
    // The flag must fall before the join, or the polling loop would never end.
    running_ = false;
    thread_.join();
    std::lock_guard lock(mutex_);
    return changes_;
}

void FrameMarkerObserver::Run()
{
    Display* display = XOpenDisplay(display_.c_str());
    if (!display)
        throw std::runtime_error("cannot open display " + display_);
    Window root = DefaultRootWindow(display);
    // -2 is never decoded, so the first sample is recorded even when it shows no marker.
    int lastClip = -2, lastFrame = -2;
    while (running_) {
        auto now = std::chrono::steady_clock::now();
        // One row through the middle of the strip: with 96-pixel blocks, 864 pixels at y = 48.
        XImage* image = XGetImage(display, root, 0, block_ / 2, 9 * block_, 1, AllPlanes, ZPixmap);
        if (image) {
            auto sample = [&](int index) {
                // The middle of a block, away from edges blurred by scaling or video compression.
                unsigned long pixel = XGetPixel(image, index * block_ + block_ / 2, 0);
                return std::array<int, 3> { static_cast<int>((pixel >> 16) & 0xff),
                    static_cast<int>((pixel >> 8) & 0xff), static_cast<int>(pixel & 0xff) };
            };
            auto colour = sample(0);
            int clip = -1;
            for (int c = 0; c < 3; ++c) {
                // One channel must clearly dominate, since decoded video rarely gives pure
                // colours; white and black match none.
                if (colour[c] > 150 && colour[(c + 1) % 3] < 100 && colour[(c + 2) % 3] < 100)
                    clip = c;
            }
            int frame = 0;
            for (int bit = 0; bit < 8; ++bit) {
                auto value = sample(bit + 1);
                // Brighter than mid-grey counts as 1: white in blocks 1 and 3 gives 1 + 4 = frame
                // 5.
                if (value[0] + value[1] + value[2] > 3 * 128)
                    frame |= 1 << bit;
            }
            // Without a clip colour the other blocks mean nothing, so their bits are discarded.
            if (clip < 0)
                frame = -1;
            XDestroyImage(image);
            if (clip != lastClip || frame != lastFrame) {
                lastClip = clip;
                lastFrame = frame;
                std::lock_guard lock(mutex_);
                changes_.push_back({ std::chrono::duration<double, std::milli>(now - start_).count(), clip, frame });
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    XCloseDisplay(display);
}

} // namespace Lumaloop::Benchmarks
