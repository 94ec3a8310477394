#pragma once

#include "platform/media/MediaPlayerElement.h"
#include "platform/testing/media/TestMediaPlayer.h"

#include <memory>
#include <vector>

namespace Platform::Testing {

// An in-memory media player element over a TestMediaPlayer: it records what a view does with it (the
// sources set, every IsFullWindow write) and plays its source the way the real player moves through a
// list, without decoding anything: setting a list, or adding to a list with no current item, makes its
// first item current (a removal that leaves none current does not); EndCurrentItem moves on as the end of an item does.
// A test raises the element's Loaded and pointer events itself. UI thread only, like the element it stands for.
class TestMediaPlayerElement final : public Platform::Media::MediaPlayerElement {
public:
    explicit TestMediaPlayerElement(TestMediaPlayer::EchoMode echo = TestMediaPlayer::EchoMode::Immediate);
    ~TestMediaPlayerElement() override;

    std::shared_ptr<Platform::Media::MediaPlayer> MediaPlayer() const override { return player_; }
    const std::shared_ptr<TestMediaPlayer>& Player() const noexcept { return player_; }

    Platform::Media::MediaPlaybackListPtr Source() const override { return source_; }
    void Source(Platform::Media::MediaPlaybackListPtr source) override;
    bool IsFullWindow() const override { return fullWindow_; }
    void IsFullWindow(bool fullWindow) override;
    bool AreTransportControlsEnabled() const override { return controlsEnabled_; }
    void AreTransportControlsEnabled(bool enabled) override { controlsEnabled_ = enabled; }
    Platform::Media::MediaTransportControlsPtr TransportControls() const override { return controls_; }
    void TransportControls(Platform::Media::MediaTransportControlsPtr controls) override;

    // The current item of the source ended: the next one becomes current; at the end of a list that does
    // not repeat the last one stays current, as the real player stays on its last frame.
    void EndCurrentItem();

    void RaiseLoaded();
    void RaisePointerPressed(double x = 0, double y = 0);
    void RaisePointerMoved(double x = 0, double y = 0);

    // Every source set, null included, in order.
    const std::vector<Platform::Media::MediaPlaybackListPtr>& SourceHistory() const noexcept { return sources_; }
    // Every IsFullWindow write, in order, also those that did not change the value.
    const std::vector<bool>& IsFullWindowHistory() const noexcept { return fullWindowWrites_; }

private:
    void Detach();
    void StartIfIdle();

    std::shared_ptr<TestMediaPlayer> player_;
    Platform::Media::MediaPlaybackListPtr source_;
    EventToken itemsToken_;
    bool fullWindow_ = false;
    bool controlsEnabled_ = false;
    Platform::Media::MediaTransportControlsPtr controls_ = std::make_shared<Platform::Media::MediaTransportControls>();
    std::vector<Platform::Media::MediaPlaybackListPtr> sources_;
    std::vector<bool> fullWindowWrites_;
};

} // namespace Platform::Testing
