/*
 * Checks the collected settings, then passes copies to the broker, so the builder can be changed
 * or reused afterwards.
 */
#include "platform/background/BackgroundTaskBuilder.h"

#include "platform/Exception.h"
#include "platform/background/BackgroundTaskBroker.h"
#include "platform/system/PlatformServices.h"

namespace Platform::Background {

Task<BackgroundTaskRegistrationPtr> BackgroundTaskBuilder::Register() const
{
    // Register is not a coroutine, so these checks throw from the call itself, not through the
    // returned task.
    if (name_.empty())
        throw ArgumentException("A background task needs a name");
    if (taskEntryPoint_.empty())
        throw ArgumentException("A background task needs an entry point");
    if (!trigger_)
        throw InvalidOperationException("A background task needs a trigger");
    return PlatformServices::BackgroundTasks().RegisterAsync(name_, taskEntryPoint_, *trigger_);
}

} // namespace Platform::Background
