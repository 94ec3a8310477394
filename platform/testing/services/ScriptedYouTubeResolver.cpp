/*
 * Looks up the scripted stream for a video id and returns it, or fails, from the I/O executor.
 */
#include "platform/testing/services/ScriptedYouTubeResolver.h"

#include "platform/Runtime.h"

namespace Platform::Testing {

using Network::YouTubeUri;

Task<YouTubeUri> ScriptedYouTubeResolver::ResolveAsync(std::string videoId, Network::YouTubeQuality maxQuality)
{
    calls_.push_back({ videoId, maxQuality });
    auto stream = streams_.find(videoId);
    std::string answer = stream != streams_.end() ? stream->second : std::string();
    co_await ResumeOn(Runtime::Io());
    // An id without a script leaves the answer empty; throwing only here makes the failure arrive
    // on the same executor as a result.
    if (answer.empty())
        throw Network::YouTubeUriNotFoundException("No stream for the YouTube video " + videoId + ": not scripted");
    co_return YouTubeUri { Uri(answer) };
}

} // namespace Platform::Testing
