/*
 * Holds the parts of the task machinery that need no template: the process-wide sink for escaped
 * exceptions, guarded by a mutex, and a delay built from a completion source and an executor's
 * timer.
 */
#include "platform/Task.h"

#include "platform/Exception.h"
#include "platform/Runtime.h"

#include <mutex>

namespace Platform {

namespace {
std::mutex g_sinkMutex;
UnhandledExceptionSink g_sink;
} // namespace

void Detail::ThrowBlockedForever()
{
    throw InvalidOperationException("Blocking wait on an operation that nothing due can complete");
}

void SetUnhandledExceptionSink(UnhandledExceptionSink sink)
{
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void ReportUnhandledException(std::exception_ptr error) noexcept
{
    UnhandledExceptionSink sink;
    {
        std::lock_guard lock(g_sinkMutex);
        // Copied under the lock and called outside it, so a sink may itself install another sink
        // without a deadlock.
        sink = g_sink;
    }
    try {
        if (sink)
            sink(std::move(error));
    } catch (...) {
        // The sink is the last resort; nothing is left to report its own failure to.
    }
}

Task<void> Delay(std::chrono::milliseconds delay)
{
    TaskCompletionSource<void> source;
    Executor* context = Executor::Current();
    Executor& timer = context ? *context : Runtime::Pool();
    // The captured copy shares its state with the returned task, which keeps that state alive
    // after this function returns.
    timer.PostAfter(delay, [source]() mutable { source.SetResult(); });
    return source.GetTask();
}

} // namespace Platform
