#pragma once

#include <string>

namespace Platform::System {

class AnalyticsVersionInfo {
public:
    explicit AnalyticsVersionInfo(std::string deviceFamily)
        : deviceFamily_(std::move(deviceFamily))
    {
    }

    // "Windows.Desktop" (desktops, laptops, servers, virtual machines, containers and devices of unknown
    // chassis), "Windows.Tablet" (tablets, convertibles), "Windows.Mobile" (handsets), or the chassis name
    // of any other device ("watch", "embedded" ...).
    const std::string& DeviceFamily() const noexcept { return deviceFamily_; }

private:
    std::string deviceFamily_;
};

} // namespace Platform::System
