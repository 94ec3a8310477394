#pragma once

#include "platform/Task.h"
#include "platform/background/BackgroundExecutionManager.h"
#include "platform/background/BackgroundTaskRegistration.h"
#include "platform/background/TimeTrigger.h"

#include <string>
#include <vector>

namespace Platform::Background {

// What keeps and runs background tasks (systemd user units on Linux, a scripted double in tests);
// installed through PlatformServices, used by BackgroundExecutionManager, BackgroundTaskRegistration and
// BackgroundTaskBuilder, which document the behaviour.
class BackgroundTaskBroker {
public:
    virtual ~BackgroundTaskBroker() = default;

    virtual Task<BackgroundAccessStatus> RequestAccessAsync() = 0;
    virtual std::vector<BackgroundTaskRegistrationPtr> AllTasks() = 0;
    // Name and entry point are not empty here; the broker checks what else it needs of them.
    virtual Task<BackgroundTaskRegistrationPtr> RegisterAsync(
        std::string name, std::string entryPoint, TimeTrigger trigger)
        = 0;
};

} // namespace Platform::Background
