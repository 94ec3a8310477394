/*
 * Moves the source in and then tests the member, because the parameter is empty by then.
 */
#include "platform/media/MediaPlaybackItem.h"

#include "platform/Exception.h"

namespace Platform::Media {

MediaPlaybackItem::MediaPlaybackItem(MediaSourcePtr source)
    : source_(std::move(source))
{
    if (!source_)
        throw ArgumentException("A playback item needs a media source");
}

} // namespace Platform::Media
