#pragma once

#include "platform/media/MediaPlaybackList.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaTransportControls.h"
#include "platform/ui/UIElement.h"

#include <memory>

namespace Platform::Media {

// The element of a view's markup that shows video: it plays its source through its media player, fills
// the window (and makes the window full screen) while IsFullWindow is set, and shows transport controls
// while they are enabled and visible.
//
// UI thread only, like every element; its player's events are the exception (see MediaPlayer). Loaded is
// raised on the UI thread once the element is in the shown window, after the view's Connect ran; the
// element's pointer events (PointerPressed, PointerMoved, in the element's coordinates) are raised on the
// UI thread and are never marked handled, so the page under the element sees the same press.
//
// The element object may outlive its markup (a view model still holding it): it then keeps its last
// values, plays nothing, and its player's setters do nothing.
class MediaPlayerElement : public Platform::UI::UIElement {
public:
    // Never null, and the same player for the element's whole life.
    virtual std::shared_ptr<Platform::Media::MediaPlayer> MediaPlayer() const = 0;

    // Null: nothing plays. Setting a list starts playing its current item (its first one when none is
    // current); setting another list, or null, stops the previous one.
    virtual MediaPlaybackListPtr Source() const = 0;
    virtual void Source(MediaPlaybackListPtr source) = 0;

    virtual bool IsFullWindow() const = 0;
    virtual void IsFullWindow(bool fullWindow) = 0;

    // The markup enables them; the element starts with them disabled.
    virtual bool AreTransportControlsEnabled() const = 0;
    virtual void AreTransportControlsEnabled(bool enabled) = 0;
    // Never null: the element starts with controls of the default settings.
    virtual MediaTransportControlsPtr TransportControls() const = 0;
    // Null is ignored.
    virtual void TransportControls(MediaTransportControlsPtr controls) = 0;
};

using MediaPlayerElementPtr = std::shared_ptr<MediaPlayerElement>;

} // namespace Platform::Media
