#pragma once

#include <string>

namespace Platform::Linux::Mpv {

// The outputs every mpv core of the process uses. On a device: video through the render API into the
// window, audio to the system's device, falling back to no sound when there is none. Tests and CI set
// LUMALOOP_MPV_VO=null (decode without a window or GL) and LUMALOOP_MPV_AO=null (no sound device needed).
struct MpvOptions {
    enum class Video { RenderApi, Null };

    Video video = Video::RenderApi;
    // mpv's ao option; empty: the system's default devices.
    std::string audioOutput;

    static MpvOptions FromEnvironment();
};

} // namespace Platform::Linux::Mpv
