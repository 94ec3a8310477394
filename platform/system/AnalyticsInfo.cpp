/*
 * Asks the installed device-family source anew on each call and wraps its answer, caching nothing
 * here.
 */
#include "platform/system/AnalyticsInfo.h"

#include "platform/system/DeviceFamilySource.h"
#include "platform/system/PlatformServices.h"

namespace Platform::System {

AnalyticsVersionInfo AnalyticsInfo::VersionInfo()
{
    return AnalyticsVersionInfo(PlatformServices::DeviceFamily().DeviceFamily());
}

} // namespace Platform::System
