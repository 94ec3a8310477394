#pragma once

#include "platform/Exception.h"
#include "platform/Task.h"
#include "platform/network/Uri.h"

#include <string>

namespace Platform::Network {

// The largest picture height a stream may have.
enum class YouTubeQuality { Quality1080P = 1080 };

struct YouTubeUri {
    // A stream with audio and video in one, playable by the media player as it is.
    Platform::Uri Uri;
};

class YouTubeUriNotFoundException : public Exception {
    using Exception::Exception;
};

class YouTube {
public:
    YouTube() = delete;

    // Resolves anew at every call (stream addresses expire); nothing is cached. The awaiter resumes on its
    // own context. Fails with YouTubeUriNotFoundException when the id is not a video id, when no stream of
    // at most maxQuality exists, or when the resolver cannot run.
    static Task<YouTubeUri> GetVideoUriAsync(std::string videoId, YouTubeQuality maxQuality);
};

} // namespace Platform::Network
