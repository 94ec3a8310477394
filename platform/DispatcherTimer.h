#pragma once

#include "platform/Event.h"
#include "platform/Executor.h"

#include <chrono>
#include <memory>

namespace Platform {

// A repeating timer on the UI thread. Start restarts a running timer; Tick is raised on the UI thread.
// Use from the UI thread only.
class DispatcherTimer {
public:
    DispatcherTimer();
    ~DispatcherTimer();
    DispatcherTimer(const DispatcherTimer&) = delete;
    DispatcherTimer& operator=(const DispatcherTimer&) = delete;

    std::chrono::milliseconds Interval() const noexcept { return interval_; }
    void Interval(std::chrono::milliseconds interval) noexcept { interval_ = interval; }
    bool IsEnabled() const noexcept { return pending_ != 0; }

    void Start();
    void Stop();

    Event<> Tick;

private:
    void Schedule();

    Executor& ui_;
    std::chrono::milliseconds interval_ { 0 };
    WorkId pending_ = 0;
    // Pending work holds a weak reference, so a tick posted before destruction finds nothing to raise.
    std::shared_ptr<DispatcherTimer*> self_;
};

} // namespace Platform
