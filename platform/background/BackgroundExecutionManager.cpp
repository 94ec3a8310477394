/*
 * Forwards the access request to the broker that PlatformServices supplies and hands back the
 * broker's own task.
 */
#include "platform/background/BackgroundExecutionManager.h"

#include "platform/background/BackgroundTaskBroker.h"
#include "platform/system/PlatformServices.h"

namespace Platform::Background {

Task<BackgroundAccessStatus> BackgroundExecutionManager::RequestAccessAsync()
{
    return PlatformServices::BackgroundTasks().RequestAccessAsync();
}

} // namespace Platform::Background
