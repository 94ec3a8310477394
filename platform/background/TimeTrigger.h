#pragma once

#include <cstdint>

namespace Platform::Background {

enum class TimeTriggerMode { Repeating, OneShot };

// Fires about every freshnessTime minutes (Repeating), or once, that long after registration (OneShot).
class TimeTrigger {
public:
    // The broker's granularity is 15 minutes: a shorter freshness time throws ArgumentOutOfRangeException.
    TimeTrigger(std::uint32_t freshnessTime, TimeTriggerMode mode);

    std::uint32_t FreshnessTime() const noexcept { return freshnessTime_; }
    TimeTriggerMode Mode() const noexcept { return mode_; }

private:
    std::uint32_t freshnessTime_;
    TimeTriggerMode mode_;
};

} // namespace Platform::Background
