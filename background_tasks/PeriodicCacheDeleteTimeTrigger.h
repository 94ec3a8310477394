#pragma once

#include "platform/background/IBackgroundTask.h"

namespace LumaloopBackgroundTasks {

// The daily clean-up: deletes the app's video cache, the local folder's "cache" folder, with everything in
// it. The broker runs it about once a day under the registration the app makes.
class PeriodicCacheDeleteTimeTrigger final : public Platform::Background::IBackgroundTask {
public:
    // Returns at its first wait; the task completes when the clean-up has ended. A failure (no cache
    // folder, a file that cannot go) is logged and ends the run; nothing is logged when it succeeds.
    Platform::Task<void> Run(Platform::Background::IBackgroundTaskInstance& taskInstance) override;
};

} // namespace LumaloopBackgroundTasks
