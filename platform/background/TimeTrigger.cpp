/*
 * Checks the freshness time at construction, so a constructed trigger holds at least 15: 14
 * throws, 15 passes.
 */
#include "platform/background/TimeTrigger.h"

#include "platform/Exception.h"

#include <string>

namespace Platform::Background {

TimeTrigger::TimeTrigger(std::uint32_t freshnessTime, TimeTriggerMode mode)
    : freshnessTime_(freshnessTime)
    , mode_(mode)
{
    if (freshnessTime_ < 15)
        throw ArgumentOutOfRangeException(
            "A time trigger's freshness time is at least 15 minutes, not " + std::to_string(freshnessTime_));
}

} // namespace Platform::Background
