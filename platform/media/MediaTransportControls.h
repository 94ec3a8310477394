#pragma once

#include "platform/Event.h"
#include "platform/ui/Visibility.h"

#include <memory>

namespace Platform::Media {

// How a media player element shows its transport controls (play and pause, volume, mute, and the
// full-window and zoom buttons). A plain settings object: a view model creates one, the element shows
// whichever it was given, and follows later changes through Changed. UI thread only.
class MediaTransportControls {
public:
    bool IsFullWindowButtonVisible() const noexcept { return fullWindowButton_; }
    void IsFullWindowButtonVisible(bool visible) { Set(fullWindowButton_, visible); }
    bool IsZoomButtonVisible() const noexcept { return zoomButton_; }
    void IsZoomButtonVisible(bool visible) { Set(zoomButton_, visible); }
    // One row of buttons instead of two.
    bool IsCompact() const noexcept { return compact_; }
    void IsCompact(bool compact) { Set(compact_, compact); }
    Platform::UI::Visibility Visibility() const noexcept { return visibility_; }
    void Visibility(Platform::UI::Visibility visibility) { Set(visibility_, visibility); }

    // Raised after a setter changed a value.
    Event<> Changed;

private:
    template <typename T> void Set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }

    bool fullWindowButton_ = true;
    bool zoomButton_ = true;
    bool compact_ = false;
    Platform::UI::Visibility visibility_ = Platform::UI::Visibility::Visible;
};

using MediaTransportControlsPtr = std::shared_ptr<MediaTransportControls>;

} // namespace Platform::Media
