/*
 * Maps an entry point name to a function that makes the matching background task, so the host can
 * start a task knowing only its name.
 */
#include "background_tasks/ActivationFactory.h"

#include "background_tasks/PeriodicCacheDeleteTimeTrigger.h"

#include <functional>
#include <map>

namespace LumaloopBackgroundTasks {

std::shared_ptr<Platform::Background::IBackgroundTask> ActivationFactory::ActivateInstance(
    const std::string& entryPoint)
{
    using Factory = std::function<std::shared_ptr<Platform::Background::IBackgroundTask>()>;
    // Built on the first call and kept; it stores functions, not tasks, so no two runs share a
    // task object.
    static const std::map<std::string, Factory> factories {
        { "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger",
            [] { return std::make_shared<PeriodicCacheDeleteTimeTrigger>(); } },
    };
    auto factory = factories.find(entryPoint);
    return factory != factories.end() ? factory->second() : nullptr;
}

} // namespace LumaloopBackgroundTasks
