#include "app/cache/VideoCache.h"

#include "app/persistence/ApplicationConstants.h"
#include "logging/Logger.h"
#include "platform/background/BackgroundExecutionManager.h"
#include "platform/background/BackgroundTaskBuilder.h"
#include "platform/background/BackgroundTaskRegistration.h"
#include "platform/storage/StorageFile.h"

#include <filesystem>

namespace Lumaloop::Common::Utils {

using namespace Platform::Background;

Platform::FireAndForget DeleteCache()
{
    try {
        const std::string& path = ApplicationConstants::cacheFolder();
        std::error_code error;
        if (!std::filesystem::is_directory(path, error))
            co_return;
        auto folder = co_await Platform::Storage::StorageFolder::GetFolderFromPathAsync(path);
        if (folder)
            co_await folder->DeleteAsync();
    } catch (...) {
        // Downloads, playback and the daily task use the folder too, and nothing coordinates them; the loser
        // of such an overlap leaves the rest to the next deletion, and the import that asked is not told.
    }
}

Platform::FireAndForget StartPeriodicCacheDeleteTimeTrigger()
{
    try {
        auto access = co_await BackgroundExecutionManager::RequestAccessAsync();
        if (access == BackgroundAccessStatus::DeniedBySystemPolicy || access == BackgroundAccessStatus::DeniedByUser)
            co_return;
        for (const auto& task : BackgroundTaskRegistration::AllTasks()) {
            if (task->Name() == ApplicationConstants::PeriodicCacheDeleteTimeTriggerName)
                co_return;
        }
        BackgroundTaskBuilder builder;
        builder.Name(ApplicationConstants::PeriodicCacheDeleteTimeTriggerName);
        builder.TaskEntryPoint(ApplicationConstants::PeriodicCacheDeleteTimeTriggerTaskEntryPoint);
        builder.SetTrigger(TimeTrigger(ApplicationConstants::cacheDeleteInterval, TimeTriggerMode::Repeating));
        co_await builder.Register();
    } catch (...) {
        Utility::Logger::Logger::LogException(std::current_exception());
    }
}

} // namespace Lumaloop::Common::Utils
