/*
 * Forwards to the installed resolver; as this is no coroutine, a missing resolver throws from the
 * call itself, not through the task.
 */
#include "platform/network/YouTube.h"

#include "platform/network/YouTubeResolver.h"
#include "platform/system/PlatformServices.h"

namespace Platform::Network {

Task<YouTubeUri> YouTube::GetVideoUriAsync(std::string videoId, YouTubeQuality maxQuality)
{
    return PlatformServices::YouTube().ResolveAsync(std::move(videoId), maxQuality);
}

} // namespace Platform::Network
