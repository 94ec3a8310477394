#pragma once

#include "platform/Exception.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <utility>

namespace Utility::Logger {

// A FIFO queue that any thread fills and takers empty, a taker waiting while it is empty. It grows as needed
// and never refuses an item.
//
// Threads: `que_` is touched only under `queLock_`, held just for the list operation. `sem_` counts the
// items enqueued and not yet claimed; it is released after the lock is dropped and acquired before the lock
// is taken, so a waiting taker never holds the lock. Items leave in the order producers got the lock. The
// two counters are written under the lock and are atomics, so they can be read without it.
template <typename T> class BlockingQueue {
public:
    static constexpr std::ptrdiff_t MaximumCount = std::numeric_limits<std::int32_t>::max();

    // `capacity` is a starting size, not a bound; a deque grows in blocks, so there is nothing to reserve.
    explicit BlockingQueue(int capacity)
    {
        if (capacity < 0)
            throw Platform::ArgumentOutOfRangeException(
                "The capacity must not be negative (Parameter 'capacity'): " + std::to_string(capacity));
    }

    BlockingQueue(const BlockingQueue&) = delete;
    BlockingQueue& operator=(const BlockingQueue&) = delete;

    void Enqueue(T item)
    {
        {
            std::lock_guard lock(queLock_);
            que_.push_back(std::move(item));
            count_.store(static_cast<int>(que_.size()), std::memory_order_relaxed);
            enqueued_.store(enqueued_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        }
        sem_.release();
    }

    T Dequeue()
    {
        sem_.acquire();
        std::lock_guard lock(queLock_);
        T item = std::move(que_.front());
        que_.pop_front();
        count_.store(static_cast<int>(que_.size()), std::memory_order_relaxed);
        return item;
    }

    // The head when an item is available at once, without waiting.
    std::optional<T> TryDequeue()
    {
        if (!sem_.try_acquire())
            return std::nullopt;
        std::lock_guard lock(queLock_);
        std::optional<T> item(std::move(que_.front()));
        que_.pop_front();
        count_.store(static_cast<int>(que_.size()), std::memory_order_relaxed);
        return item;
    }

    // The number of queued items, a snapshot that may already be stale.
    int Count() const noexcept { return count_.load(std::memory_order_relaxed); }

    // How many items were ever enqueued. Items leave in that order, so once that many have been taken, every
    // item enqueued before this call has left.
    std::uint64_t Enqueued() const noexcept { return enqueued_.load(std::memory_order_acquire); }

private:
    std::mutex queLock_;
    std::deque<T> que_;
    std::counting_semaphore<MaximumCount> sem_ { 0 };
    std::atomic<int> count_ { 0 };
    std::atomic<std::uint64_t> enqueued_ { 0 };
};

} // namespace Utility::Logger
