/*
 * Sorts the platform's device family string into three device types by exact, case-sensitive
 * comparison, so an unfamiliar or differently spelled family becomes Other.
 */
#include "app/player/DeviceType.h"

#include "platform/system/AnalyticsInfo.h"

namespace Lumaloop::Common::Utils {

DeviceType GetDeviceType()
{
    const std::string family = Platform::System::AnalyticsInfo::VersionInfo().DeviceFamily();
    if (family == "Windows.Desktop" || family == "Windows.Tablet")
        return DeviceType::Desktop;
    if (family == "Windows.Mobile")
        return DeviceType::Mobile;
    return DeviceType::Other;
}

} // namespace Lumaloop::Common::Utils
