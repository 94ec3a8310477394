#pragma once

#include "platform/network/YouTubeResolver.h"

#include <chrono>
#include <string>

namespace Platform::Linux {

// Resolves a video id with yt-dlp, found on PATH and run without a shell on a thread of its own: the watch
// URL of the id goes after "--", the format is limited to the quality's height with audio and video in
// one stream, and the first URL it prints is the stream. Only ids of the service's shape (11 letters,
// digits, "-" or "_") are passed on.
class YtDlpResolver final : public Network::YouTubeResolver {
public:
    struct Options {
        std::string program = "yt-dlp";
        // yt-dlp is killed after this long and the call fails.
        std::chrono::milliseconds timeout { 30000 };
    };

    YtDlpResolver();
    explicit YtDlpResolver(Options options);

    Task<Network::YouTubeUri> ResolveAsync(std::string videoId, Network::YouTubeQuality maxQuality) override;

private:
    Options options_;
};

} // namespace Platform::Linux
