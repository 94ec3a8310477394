#pragma once

#include "platform/background/IBackgroundTaskInstance.h"

namespace LumaloopBackgroundTasks {

// What the task host hands the task it runs; it carries nothing, since the tasks ask nothing of it.
class BackgroundTaskInstance final : public Platform::Background::IBackgroundTaskInstance { };

} // namespace LumaloopBackgroundTasks
