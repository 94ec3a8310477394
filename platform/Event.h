#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

struct EventToken {
    std::uint64_t value = 0;
    explicit operator bool() const noexcept { return value != 0; }
    bool operator==(const EventToken&) const = default;
};

// An event whose subscription and removal never lock: each swaps in a new immutable handler list by
// compare-and-swap, retried until it succeeds. Raising reads one snapshot, so handlers added or removed
// during a raise take effect from the next one.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler)
    {
        EventToken token { nextToken_.fetch_add(1, std::memory_order_relaxed) };
        auto current = handlers_.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto list = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            list->push_back({ token, handler });
            next = std::move(list);
        } while (!handlers_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
        return token;
    }

    void Remove(EventToken token)
    {
        auto current = handlers_.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            if (!current)
                return;
            auto list = std::make_shared<List>();
            for (const auto& entry : *current) {
                if (entry.token != token)
                    list->push_back(entry);
            }
            if (list->size() == current->size())
                return;
            next = list->empty() ? nullptr : std::shared_ptr<const List>(std::move(list));
        } while (!handlers_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
    }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }
    void operator-=(EventToken token) { Remove(token); }

    bool HasHandlers() const noexcept { return handlers_.load(std::memory_order_acquire) != nullptr; }

    // With no subscriber this does nothing.
    void operator()(Args... args) const
    {
        auto snapshot = handlers_.load(std::memory_order_acquire);
        if (!snapshot)
            return;
        for (const auto& entry : *snapshot)
            entry.handler(args...);
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<std::uint64_t> nextToken_ { 1 };
};

} // namespace Platform
