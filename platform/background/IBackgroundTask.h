#pragma once

#include "platform/Task.h"
#include "platform/background/IBackgroundTaskInstance.h"

namespace Platform::Background {

// A task the broker runs: the task host (lumaloop-background-task) creates it by its entry point and calls
// Run on a thread with no UI executor. Run returns at its first pending wait, as the broker's contract
// has it; the returned task only tells the host when the work that Run started has ended, so the host
// process stays until then.
class IBackgroundTask {
public:
    virtual ~IBackgroundTask() = default;

    virtual Task<void> Run(IBackgroundTaskInstance& taskInstance) = 0;
};

} // namespace Platform::Background
