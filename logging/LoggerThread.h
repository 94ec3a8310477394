#pragma once

#include "logging/BlockingQueue.h"
#include "logging/LogMessage.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace Utility::Logger {

// The one writer of the log: a dedicated thread, started by the first use of the queue, that takes the
// records in queue order and appends each to its file as one time-stamped line. It never ends. It works on
// its own thread with plain file calls, so it needs none of the runtime's executors (tests replace those with
// virtual time).
class LoggerThread {
public:
    LoggerThread() = delete;

    static constexpr int QueueCapacity = 600;
    // Larger files are deleted before the next record; that record's append starts the file anew.
    static constexpr std::uint64_t MaximumFileSize = 8'388'608;

    // The queue every record goes through; any thread may enqueue.
    static BlockingQueue<LogMessage>& Queue();

    // Runs `work` on the writer's thread after it takes its next record and before it handles that record or
    // any enqueued after this call. What the work throws is ignored.
    static void RunOnWriter(std::function<void()> work);

    // Waits until every record enqueued before the call has been appended or dropped, or the timeout passes;
    // true when drained.
    static bool Drain(std::chrono::milliseconds timeout);

private:
    struct State;
    class Writer;

    static State& Instance();
    [[noreturn]] static void DoWork(State& state) noexcept;
    static void RunWork(State& state) noexcept;
};

} // namespace Utility::Logger
