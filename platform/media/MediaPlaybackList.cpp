#include "platform/media/MediaPlaybackList.h"

#include "platform/Exception.h"

namespace Platform::Media {

MediaPlaybackList::MediaPlaybackList()
{
    // The first handler of Items, so players that handle the same change already see the new index.
    items_.CollectionChanged += [this](const CollectionChangedArgs& change) { OnItemsChanged(change); };
}

void MediaPlaybackList::AutoRepeatEnabled(bool enabled)
{
    if (autoRepeat_ == enabled)
        return;
    autoRepeat_ = enabled;
    AutoRepeatEnabledChanged();
}

MediaPlaybackItemPtr MediaPlaybackList::CurrentItem() const
{
    return current_ < 0 ? nullptr : items_[static_cast<std::size_t>(current_)];
}

std::int32_t MediaPlaybackList::NextItemIndex() const noexcept
{
    auto count = static_cast<std::int32_t>(items_.size());
    if (count == 0)
        return -1;
    if (current_ < 0)
        return 0;
    if (current_ + 1 < count)
        return current_ + 1;
    return autoRepeat_ ? 0 : -1;
}

void MediaPlaybackList::MoveTo(std::int32_t index)
{
    if (index < -1 || index >= static_cast<std::int32_t>(items_.size()))
        throw ArgumentOutOfRangeException("No playback item at index " + std::to_string(index));
    SetCurrent(index, false);
}

void MediaPlaybackList::OnItemsChanged(const CollectionChangedArgs& change)
{
    auto count = static_cast<std::int32_t>(items_.size());
    switch (change.action) {
    case CollectionChange::Add:
        if (current_ >= 0 && change.index <= current_)
            SetCurrent(current_ + 1, false);
        break;
    case CollectionChange::Remove:
        if (current_ < 0 || change.index > current_)
            break;
        if (change.index < current_)
            SetCurrent(current_ - 1, false);
        else if (current_ < count)
            SetCurrent(current_, true);
        else
            SetCurrent(autoRepeat_ && count > 0 ? 0 : -1, true);
        break;
    case CollectionChange::Replace:
        // The same entry with other media (a download's local copy): it stays current, and the player
        // plays what it has on to its end.
        break;
    case CollectionChange::Reset:
        if (current_ >= 0)
            SetCurrent(-1, true);
        break;
    }
}

void MediaPlaybackList::SetCurrent(std::int32_t index, bool itemChanged)
{
    if (index == current_ && !itemChanged)
        return;
    current_ = index;
    CurrentItemChanged();
}

} // namespace Platform::Media
