/*
 * Presents a markup item as the media player element contract. The full-window flag and the
 * transport controls go through Live(): while it finds the item, a read refreshes the copy kept
 * here and a write reaches both; afterwards the copy answers alone. The source has no copy, being
 * read from the shared player and set through the item.
 */
#include "platform/linux/mpv/QtMediaPlayerElement.h"

namespace Platform::Linux::Mpv {

QtMediaPlayerElement::QtMediaPlayerElement(MediaPlayerElementItem* item)
    : QtElement(item)
    , player_(item->Player())
    , fullWindow_(item->isFullWindow())
    , controlsEnabled_(item->areTransportControlsEnabled())
    , controls_(item->Controls())
{
}

// Looked up anew for each use, as the item may go in between; null stays null.
MediaPlayerElementItem* QtMediaPlayerElement::Live() const
{
    return qobject_cast<MediaPlayerElementItem*>(Item());
}

Platform::Media::MediaPlaybackListPtr QtMediaPlayerElement::Source() const
{
    return player_->Source();
}

void QtMediaPlayerElement::Source(Platform::Media::MediaPlaybackListPtr source)
{
    if (auto* item = Live())
        item->SourceList(std::move(source));
}

bool QtMediaPlayerElement::IsFullWindow() const
{
    if (auto* item = Live())
        fullWindow_ = item->isFullWindow();
    return fullWindow_;
}

void QtMediaPlayerElement::IsFullWindow(bool fullWindow)
{
    // Stored as well as forwarded, so the value written is still answered without the item.
    fullWindow_ = fullWindow;
    if (auto* item = Live())
        item->setIsFullWindow(fullWindow);
}

bool QtMediaPlayerElement::AreTransportControlsEnabled() const
{
    if (auto* item = Live())
        controlsEnabled_ = item->areTransportControlsEnabled();
    return controlsEnabled_;
}

void QtMediaPlayerElement::AreTransportControlsEnabled(bool enabled)
{
    controlsEnabled_ = enabled;
    if (auto* item = Live())
        item->setAreTransportControlsEnabled(enabled);
}

Platform::Media::MediaTransportControlsPtr QtMediaPlayerElement::TransportControls() const
{
    if (auto* item = Live())
        controls_ = item->Controls();
    return controls_;
}

void QtMediaPlayerElement::TransportControls(Platform::Media::MediaTransportControlsPtr controls)
{
    // Null is ignored, so it never replaces controls already held.
    if (!controls)
        return;
    controls_ = controls;
    if (auto* item = Live())
        item->Controls(std::move(controls));
}

} // namespace Platform::Linux::Mpv
