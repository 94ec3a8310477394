#pragma once

#include "platform/Executor.h"
#include "platform/Task.h"

namespace Platform {

enum class CoreDispatcherPriority { Idle, Low, Normal, High };

// The UI thread's queue, over the runtime's UI executor.
class CoreDispatcher {
public:
    // The task completes once the action ran on the UI thread; an exception of the action fails it.
    // Priorities order nothing here: the UI executor is one first-in first-out queue.
    static Task<void> RunAsync(CoreDispatcherPriority priority, Work action);
    static bool HasThreadAccess();
};

// Runs an action on the thread pool; the task completes when the action has run.
class ThreadPool {
public:
    static Task<void> RunAsync(Work action);
};

} // namespace Platform
