#pragma once

#include "platform/Clock.h"
#include "platform/Executor.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace Platform::Testing {

class ManualExecutor;

// One virtual clock and one queue for every manual executor of a test, ordered by (due time, post
// sequence): ties run first-in first-out, so every run is deterministic. Everything runs on the test
// thread; nothing sleeps.
class VirtualTime final : public Clock {
public:
    VirtualTime();

    std::chrono::steady_clock::time_point Now() const override { return now_; }
    std::chrono::system_clock::time_point WallNow() const override;

    // Runs what is due now, including work that it posts for now; held executors' work waits.
    void RunUntilIdle();
    // Moves the clock forward, running what falls due in order, each at its own due time.
    void AdvanceBy(std::chrono::milliseconds span);
    std::size_t PendingCount() const noexcept { return work_.size(); }
    // The delay from now to the next runnable work, if any.
    std::optional<std::chrono::milliseconds> NextDelay() const;

private:
    friend class ManualExecutor;
    struct Item {
        ManualExecutor* executor;
        Work work;
    };
    using Key = std::pair<std::chrono::steady_clock::time_point, WorkId>;

    WorkId Schedule(ManualExecutor& executor, std::chrono::milliseconds delay, Work work);
    void Cancel(WorkId id);
    // Runs the first runnable work due at or before `limit`; false when there is none.
    bool RunOne(std::chrono::steady_clock::time_point limit);
    std::map<Key, Item>::iterator FirstRunnable();

    std::chrono::steady_clock::time_point now_;
    std::map<Key, Item> work_;
    std::unordered_map<WorkId, Key> keys_;
    WorkId nextId_ = 1;
};

// An executor over virtual time. While its work runs it is the current executor of the test thread.
class ManualExecutor final : public Executor {
public:
    ManualExecutor(VirtualTime& time, std::string name);

    void Post(Work work) override;
    WorkId PostAfter(std::chrono::milliseconds delay, Work work) override;
    void Cancel(WorkId id) override;
    bool RunsOnCurrentThread() const override { return Executor::Current() == this; }
    PumpResult PumpOne() override;

    // Held work stays pending until Release, so a test can look at the state in between.
    void Hold() noexcept { held_ = true; }
    void Release() noexcept { held_ = false; }
    bool IsHeld() const noexcept { return held_; }
    const std::string& Name() const noexcept { return name_; }

    // Makes this the executor of the test thread outside of running work (the UI executor of a test).
    void MakeCurrent() { SetCurrent(this); }
    static void ClearCurrent() { SetCurrent(nullptr); }

private:
    friend class VirtualTime;
    void RunItem(Work& work);

    VirtualTime& time_;
    std::string name_;
    bool held_ = false;
};

} // namespace Platform::Testing
