#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Platform {

using Work = std::function<void()>;
using WorkId = std::uint64_t;

// The one place that owns "run this" and "run this later". Timers, delays and the clock go through an
// executor, so tests can swap in virtual time and production code never talks to Qt or the OS for it.
class Executor {
public:
    virtual ~Executor() = default;

    virtual void Post(Work work) = 0;
    // Returns an id for Cancel; ids are never reused.
    virtual WorkId PostAfter(std::chrono::milliseconds delay, Work work) = 0;
    // Cancelling work that already ran, or is running, does nothing.
    virtual void Cancel(WorkId id) = 0;
    virtual bool RunsOnCurrentThread() const = 0;

    // Runs one piece of due work on the calling thread, for executors that run on demand (virtual time),
    // so a blocking wait on such a thread can make progress. Real executors answer NotPumpable.
    enum class PumpResult { Ran, Idle, NotPumpable };
    virtual PumpResult PumpOne() { return PumpResult::NotPumpable; }

    // The executor whose thread is the calling thread, or none (a plain thread).
    static Executor* Current();

protected:
    // Marks the calling thread as running this executor's work (null: none); executors call it on the
    // threads they run work on.
    static void SetCurrent(Executor* executor);
};

} // namespace Platform
