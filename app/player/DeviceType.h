#pragma once

namespace Lumaloop::Common::Utils {

enum class DeviceType { Desktop = 0, Mobile = 1, Other = 2 };

// Asked anew at each use: desktops and tablets are Desktop, phones Mobile, every other family Other.
DeviceType GetDeviceType();

} // namespace Lumaloop::Common::Utils
