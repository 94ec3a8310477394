/*
 * Stores a task's name, and lists registrations by asking the broker from PlatformServices at each
 * call; nothing is cached here.
 */
#include "platform/background/BackgroundTaskRegistration.h"

#include "platform/background/BackgroundTaskBroker.h"
#include "platform/system/PlatformServices.h"

namespace Platform::Background {

BackgroundTaskRegistration::BackgroundTaskRegistration(std::string name)
    : name_(std::move(name))
{
}

std::vector<BackgroundTaskRegistrationPtr> BackgroundTaskRegistration::AllTasks()
{
    return PlatformServices::BackgroundTasks().AllTasks();
}

} // namespace Platform::Background
