#pragma once

#include "platform/Event.h"

namespace Platform::Media {

// The player behind a media player element: it renders the element's source and owns the audio level.
//
// The player's own state is the truth: a setter sends the request and returns; Volume() and IsMuted()
// change, and VolumeChanged and IsMutedChanged are raised, once the player reports the new state, and only
// when it differs from the last reported one. Setters and getters are safe from any thread. The events
// are raised on a thread of the player's choosing, which is not the UI thread (the real player raises them
// on its event thread), one at a time and in the order the player reported the changes; handlers must not
// block that thread for long.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // 0 (silent) to 1 (full); a value outside is clamped. Throws ArgumentException for NaN.
    virtual double Volume() const = 0;
    virtual void Volume(double value) = 0;
    virtual bool IsMuted() const = 0;
    virtual void IsMuted(bool muted) = 0;

    Event<MediaPlayer&> VolumeChanged;
    Event<MediaPlayer&> IsMutedChanged;
};

} // namespace Platform::Media
