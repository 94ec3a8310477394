#pragma once

#include "platform/linux/mpv/MediaPlayerElementItem.h"
#include "platform/linux/qt/QtElement.h"
#include "platform/media/MediaPlayerElement.h"

namespace Platform::Linux::Mpv {

// The element contract over a MediaPlayerElement item of a view's markup. It forwards to the item while
// the markup lives; afterwards it keeps the item's last values, and its player (stopped by the item)
// does nothing. UI thread only, apart from the player (see MpvMediaPlayer).
class QtMediaPlayerElement final : public Platform::Linux::Qt::QtElement<Platform::Media::MediaPlayerElement> {
public:
    explicit QtMediaPlayerElement(MediaPlayerElementItem* item);

    std::shared_ptr<Platform::Media::MediaPlayer> MediaPlayer() const override { return player_; }
    Platform::Media::MediaPlaybackListPtr Source() const override;
    void Source(Platform::Media::MediaPlaybackListPtr source) override;
    bool IsFullWindow() const override;
    void IsFullWindow(bool fullWindow) override;
    bool AreTransportControlsEnabled() const override;
    void AreTransportControlsEnabled(bool enabled) override;
    Platform::Media::MediaTransportControlsPtr TransportControls() const override;
    void TransportControls(Platform::Media::MediaTransportControlsPtr controls) override;

private:
    MediaPlayerElementItem* Live() const;

    std::shared_ptr<MpvMediaPlayer> player_;
    // The item's values, kept for when it is gone.
    mutable bool fullWindow_ = false;
    mutable bool controlsEnabled_ = false;
    mutable Platform::Media::MediaTransportControlsPtr controls_;
};

} // namespace Platform::Linux::Mpv
