#pragma once

#include "platform/system/AnalyticsVersionInfo.h"

namespace Platform::System {

class AnalyticsInfo {
public:
    AnalyticsInfo() = delete;

    // Synchronous and cheap after the first call, which may take up to a few seconds on Linux (it can ask
    // systemd-hostnamed); any thread.
    static AnalyticsVersionInfo VersionInfo();
};

} // namespace Platform::System
