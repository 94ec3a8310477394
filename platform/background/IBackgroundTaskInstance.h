#pragma once

namespace Platform::Background {

// What the task host hands a running task. The tasks of this system take nothing from it: no deferral,
// no cancellation, no progress.
class IBackgroundTaskInstance {
public:
    virtual ~IBackgroundTaskInstance() = default;
};

} // namespace Platform::Background
