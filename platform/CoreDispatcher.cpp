/*
 * Posts actions to the runtime's UI or pool executor and returns a task that the posted wrapper
 * completes, or fails with the action's exception.
 */
#include "platform/CoreDispatcher.h"

#include "platform/Runtime.h"

namespace Platform {

namespace {
Task<void> RunOn(Executor& executor, Work action)
{
    TaskCompletionSource<void> source;
    // The lambda holds its own copy of the source because this frame may be gone when the action
    // runs.
    executor.Post([source, action = std::move(action)]() mutable {
        try {
            action();
            source.SetResult();
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return source.GetTask();
}
} // namespace

Task<void> CoreDispatcher::RunAsync(CoreDispatcherPriority, Work action)
{
    return RunOn(Runtime::Ui(), std::move(action));
}

bool CoreDispatcher::HasThreadAccess()
{
    auto* ui = Runtime::UiOrNull();
    return ui && ui->RunsOnCurrentThread();
}

Task<void> ThreadPool::RunAsync(Work action)
{
    return RunOn(Runtime::Pool(), std::move(action));
}

} // namespace Platform
