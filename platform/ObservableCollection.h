/*
 * Wraps a vector and raises an event after a change is made, so a handler that reads the list
 * already sees the new contents. The event carries the kind of change and an index but no item, so
 * handlers fetch the item from the list. Reads go straight to the vector and raise nothing.
 */
#pragma once

#include "platform/Event.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Platform {

enum class CollectionChange { Add, Remove, Replace, Reset };

struct CollectionChangedArgs {
    CollectionChange action;
    // Where the change happened; -1 for a reset.
    int index = -1;
};

// A list that reports its changes, for lists that views bind to. Used on one thread (the UI thread).
template <typename T> class ObservableCollection {
public:
    using value_type = T;

    ObservableCollection() = default;
    ObservableCollection(std::initializer_list<T> items)
        : items_(items)
    {
    }
    // Copies take the items, not the subscribers.
    ObservableCollection(const ObservableCollection& other)
        : items_(other.items_)
    {
    }
    ObservableCollection& operator=(const ObservableCollection& other)
    {
        // Self-assignment changes nothing, so it raises no event. Otherwise the target's own
        // subscribers stay and get a single Reset.
        if (this != &other) {
            items_ = other.items_;
            CollectionChanged({ CollectionChange::Reset });
        }
        return *this;
    }

    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    // Range-checked, unlike a vector's own operator[]: a bad index throws std::out_of_range.
    const T& operator[](std::size_t index) const { return items_.at(index); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }
    const std::vector<T>& Items() const noexcept { return items_; }

    void Append(T item)
    {
        items_.push_back(std::move(item));
        CollectionChanged({ CollectionChange::Add, static_cast<int>(items_.size() - 1) });
    }

    void Insert(std::size_t index, T item)
    {
        // An index past the end becomes an append: with 3 items, Insert(10, x) puts x at position
        // 3.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), std::move(item));
        // The list has grown by now, so size() - 1 is the old size and the clamp matches the one
        // above: min(10, 4 - 1) = 3.
        CollectionChanged({ CollectionChange::Add, static_cast<int>(std::min(index, items_.size() - 1)) });
    }

    void SetAt(std::size_t index, T item)
    {
        items_.at(index) = std::move(item);
        CollectionChanged({ CollectionChange::Replace, static_cast<int>(index) });
    }

    // The at() call is there for its range check: it throws before anything changes, whereas erase
    // with a bad index is undefined behaviour.
    void RemoveAt(std::size_t index)
    {
        (void)items_.at(index);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        CollectionChanged({ CollectionChange::Remove, static_cast<int>(index) });
    }

    void Clear()
    {
        items_.clear();
        CollectionChanged({ CollectionChange::Reset });
    }

    Event<const CollectionChangedArgs&> CollectionChanged;

private:
    std::vector<T> items_;
};

} // namespace Platform
