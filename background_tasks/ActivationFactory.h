#pragma once

#include "platform/background/IBackgroundTask.h"

#include <memory>
#include <string>

namespace LumaloopBackgroundTasks {

// Creates the background tasks of this component by their full names, the entry points of their
// registrations ("LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger").
class ActivationFactory {
public:
    ActivationFactory() = delete;

    // A new task object for every call; null for a name that is not one of ours.
    static std::shared_ptr<Platform::Background::IBackgroundTask> ActivateInstance(const std::string& entryPoint);
};

} // namespace LumaloopBackgroundTasks
