#pragma once

#include "platform/system/DeviceFamilySource.h"

#include <mutex>
#include <string>

namespace Platform::Testing {

// Answers the family a test sets ("Windows.Desktop" unless set); safe from any thread.
class FixedDeviceFamily final : public System::DeviceFamilySource {
public:
    void Set(std::string family)
    {
        std::lock_guard lock(mutex_);
        family_ = std::move(family);
    }

    std::string DeviceFamily() override
    {
        std::lock_guard lock(mutex_);
        return family_;
    }

private:
    std::mutex mutex_;
    std::string family_ = "Windows.Desktop";
};

} // namespace Platform::Testing
