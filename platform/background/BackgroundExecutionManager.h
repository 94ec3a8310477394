#pragma once

#include "platform/Task.h"

namespace Platform::Background {

// The broker's answer on whether this app may run background tasks. Only the two Denied answers stop a
// registration.
enum class BackgroundAccessStatus {
    Unspecified,
    AlwaysAllowed,
    AllowedSubjectToSystemPolicy,
    DeniedBySystemPolicy,
    DeniedByUser
};

class BackgroundExecutionManager {
public:
    BackgroundExecutionManager() = delete;

    // Asks anew at every call; the awaiter resumes on its own context. On Linux: AlwaysAllowed when the
    // user's systemd manager answers, DeniedBySystemPolicy when there is none.
    static Task<BackgroundAccessStatus> RequestAccessAsync();
};

} // namespace Platform::Background
