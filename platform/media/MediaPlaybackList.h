#pragma once

#include "platform/Event.h"
#include "platform/ObservableCollection.h"
#include "platform/media/MediaPlaybackItem.h"

#include <cstdint>
#include <memory>

namespace Platform::Media {

// The items a player plays in order, and which of them is current. A player that has the list as its
// source follows it: it plays the current item, moves on to the next one when an item ends (back to the
// first after the last while AutoRepeatEnabled is set) and preloads that next item, so nothing shows
// between items.
//
// UI thread only: the items, the flag and the current item are changed and read on the UI thread, and
// every event is raised there. Code on other threads (a finished download swapping an item) marshals its
// change to the UI thread first.
//
// The current item follows the changes of Items: an insertion or removal before it shifts its index; when
// the current item is removed, the item that took its place becomes current (the first one when the last
// item was removed while repeating, none when the list is empty or the end was passed without repeat);
// Clear leaves no current item. Replacing an item (SetAt) keeps the entry in its place: a replaced current
// item stays current and plays on to its end, and the replacement plays in the next pass; removing the
// current item moves on to the next at once.
class MediaPlaybackList {
public:
    MediaPlaybackList();
    MediaPlaybackList(const MediaPlaybackList&) = delete;
    MediaPlaybackList& operator=(const MediaPlaybackList&) = delete;

    ObservableCollection<MediaPlaybackItemPtr>& Items() noexcept { return items_; }
    const ObservableCollection<MediaPlaybackItemPtr>& Items() const noexcept { return items_; }

    bool AutoRepeatEnabled() const noexcept { return autoRepeat_; }
    // Raises AutoRepeatEnabledChanged when the value changes.
    void AutoRepeatEnabled(bool enabled);

    // -1 while no item is current: before a player starts the list, and after it was emptied.
    std::int32_t CurrentItemIndex() const noexcept { return current_; }
    MediaPlaybackItemPtr CurrentItem() const;
    // The index of the item that plays after the current one: the next, the first after the last while
    // repeating (the current one itself in a list of one), -1 when there is none. With no current item,
    // the first item.
    std::int32_t NextItemIndex() const noexcept;

    // Makes the item at the index current (-1: none); the player that plays the list switches to it.
    // Throws ArgumentOutOfRangeException for an index outside the items. Players call it as they move on.
    void MoveTo(std::int32_t index);

    // Raised after the current index changed or the current item was removed, before Items' other
    // CollectionChanged handlers run.
    Event<> CurrentItemChanged;
    Event<> AutoRepeatEnabledChanged;

private:
    void OnItemsChanged(const CollectionChangedArgs& change);
    void SetCurrent(std::int32_t index, bool itemChanged);

    ObservableCollection<MediaPlaybackItemPtr> items_;
    bool autoRepeat_ = false;
    std::int32_t current_ = -1;
};

using MediaPlaybackListPtr = std::shared_ptr<MediaPlaybackList>;

} // namespace Platform::Media
