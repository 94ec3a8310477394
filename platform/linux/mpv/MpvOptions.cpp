/*
 * Lets two environment variables override the default mpv video and audio outputs.
 */
#include "platform/linux/mpv/MpvOptions.h"

#include <cstdlib>
#include <string_view>

namespace Platform::Linux::Mpv {

MpvOptions MpvOptions::FromEnvironment()
{
    MpvOptions options;
    // Case-sensitive; any other value is ignored.
    if (const char* vo = std::getenv("LUMALOOP_MPV_VO"); vo && std::string_view(vo) == "null")
        options.video = Video::Null;
    // A variable set to nothing still replaces the default.
    if (const char* ao = std::getenv("LUMALOOP_MPV_AO"))
        options.audioOutput = ao;
    return options;
}

} // namespace Platform::Linux::Mpv
