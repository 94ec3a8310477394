#pragma once

#include <string>

namespace Platform::System {

// What knows the device family (the chassis on Linux, a fixed text in tests); installed through
// PlatformServices, used by AnalyticsInfo. Called from any thread.
class DeviceFamilySource {
public:
    virtual ~DeviceFamilySource() = default;

    virtual std::string DeviceFamily() = 0;
};

} // namespace Platform::System
