#pragma once

#include "platform/Task.h"
#include "platform/network/YouTube.h"

#include <string>

namespace Platform::Network {

// What turns a video id into a stream (yt-dlp on Linux, a scripted double in tests); installed through
// PlatformServices, used by YouTube::GetVideoUriAsync.
class YouTubeResolver {
public:
    virtual ~YouTubeResolver() = default;

    // Fails with YouTubeUriNotFoundException when no stream within the quality limit can be had.
    virtual Task<YouTubeUri> ResolveAsync(std::string videoId, YouTubeQuality maxQuality) = 0;
};

} // namespace Platform::Network
