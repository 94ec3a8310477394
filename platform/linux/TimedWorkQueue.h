#pragma once

#include "platform/Executor.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Platform::Linux {

// Work ordered by (due time, post sequence), so ties run first-in first-out; shared by the real executors.
// Thread-safe: every member takes the one mutex.
class TimedWorkQueue {
public:
    WorkId Push(std::chrono::steady_clock::time_point due, Work work);
    void Cancel(WorkId id);
    // Blocks until work is due or Stop; none after Stop.
    std::optional<Work> PopDue();
    void Stop();

private:
    using Key = std::pair<std::chrono::steady_clock::time_point, WorkId>;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, Work> work_;
    std::unordered_map<WorkId, Key> keys_;
    WorkId nextId_ = 1;
    bool stopped_ = false;
};

} // namespace Platform::Linux
