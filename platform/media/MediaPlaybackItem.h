#pragma once

#include "platform/media/MediaSource.h"

#include <memory>

namespace Platform::Media {

// One entry of a playback list. Immutable; lists and players tell items apart by identity (the pointer),
// so one item object stands for one entry.
class MediaPlaybackItem {
public:
    // Throws ArgumentException for a null source.
    explicit MediaPlaybackItem(MediaSourcePtr source);

    const MediaSourcePtr& Source() const noexcept { return source_; }

private:
    MediaSourcePtr source_;
};

using MediaPlaybackItemPtr = std::shared_ptr<MediaPlaybackItem>;

} // namespace Platform::Media
