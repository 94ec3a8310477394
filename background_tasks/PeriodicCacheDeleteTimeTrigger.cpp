#include "background_tasks/PeriodicCacheDeleteTimeTrigger.h"

#include "logging/Logger.h"
#include "platform/storage/StorageFile.h"

namespace LumaloopBackgroundTasks {

using Platform::Storage::ApplicationData;
using Platform::Storage::StorageFolder;

Platform::Task<void> PeriodicCacheDeleteTimeTrigger::Run(Platform::Background::IBackgroundTaskInstance&)
{
    try {
        // Built here by the app's own rule: the task shares no code with the app but the logger.
        std::string path = ApplicationData::LocalFolder()->Path() + "/cache/";
        auto folder = co_await StorageFolder::GetFolderFromPathAsync(path);
        co_await folder->DeleteAsync();
    } catch (...) {
        Utility::Logger::Logger::LogException(std::current_exception());
    }
}

} // namespace LumaloopBackgroundTasks
