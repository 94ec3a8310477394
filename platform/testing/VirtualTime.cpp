/*
 * Runs test work in due order by moving a clock instead of waiting. Posts from each ManualExecutor
 * become entries of the shared map work_, and keys_ leads from an id back to its entry for Cancel.
 * RunUntilIdle, AdvanceBy and PumpOne all go through RunOne, which takes the first entry whose
 * executor is not held and passes it to that executor's RunItem.
 */
#include "platform/testing/VirtualTime.h"

#include "platform/Task.h"

namespace Platform::Testing {

VirtualTime::VirtualTime()
    : now_(std::chrono::steady_clock::time_point {} + std::chrono::hours(24))
{
}

std::chrono::system_clock::time_point VirtualTime::WallNow() const
{
    // A fixed wall-clock origin keeps time stamps reproducible.
    static const auto origin = std::chrono::sys_days { std::chrono::year { 2026 } / 1 / 15 } + std::chrono::hours(9);
    // now_ starts at 24 hours, so the first wall time is 2026-01-16 09:00 UTC, one day after the
    // origin.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(origin)
        + std::chrono::duration_cast<std::chrono::system_clock::duration>(now_.time_since_epoch());
}

WorkId VirtualTime::Schedule(ManualExecutor& executor, std::chrono::milliseconds delay, Work work)
{
    WorkId id = nextId_++;
    // A negative delay counts as due now, and the rising id breaks ties in post order.
    Key key { now_ + std::max(delay, std::chrono::milliseconds(0)), id };
    work_.emplace(key, Item { &executor, std::move(work) });
    keys_.emplace(id, key);
    return id;
}

void VirtualTime::Cancel(WorkId id)
{
    auto found = keys_.find(id);
    if (found == keys_.end())
        return;
    work_.erase(found->second);
    keys_.erase(found);
}

std::map<VirtualTime::Key, VirtualTime::Item>::iterator VirtualTime::FirstRunnable()
{
    for (auto it = work_.begin(); it != work_.end(); ++it) {
        if (!it->second.executor->IsHeld())
            return it;
    }
    return work_.end();
}

bool VirtualTime::RunOne(std::chrono::steady_clock::time_point limit)
{
    auto it = FirstRunnable();
    if (it == work_.end() || it->first.first > limit)
        return false;
    // Work released after a hold can be overdue; max keeps the clock from moving back to its due
    // time.
    now_ = std::max(now_, it->first.first);
    Item item = std::move(it->second);
    // Both entries go before the work runs, so the work may post or cancel, and cancelling its own
    // id does nothing.
    keys_.erase(it->first.second);
    work_.erase(it);
    item.executor->RunItem(item.work);
    return true;
}

void VirtualTime::RunUntilIdle()
{
    while (RunOne(now_)) { }
}

void VirtualTime::AdvanceBy(std::chrono::milliseconds span)
{
    auto target = now_ + span;
    while (RunOne(target)) { }
    // RunOne moves the clock only to due times: with one work due in 30 ms, AdvanceBy(100 ms) runs
    // it at 30 and the clock still ends at 100.
    now_ = target;
}

std::optional<std::chrono::milliseconds> VirtualTime::NextDelay() const
{
    for (const auto& [key, item] : work_) {
        if (!item.executor->IsHeld())
            return std::chrono::duration_cast<std::chrono::milliseconds>(key.first - now_);
    }
    return std::nullopt;
}

ManualExecutor::ManualExecutor(VirtualTime& time, std::string name)
    : time_(time)
    , name_(std::move(name))
{
}

void ManualExecutor::Post(Work work)
{
    time_.Schedule(*this, std::chrono::milliseconds(0), std::move(work));
}

WorkId ManualExecutor::PostAfter(std::chrono::milliseconds delay, Work work)
{
    return time_.Schedule(*this, delay, std::move(work));
}

void ManualExecutor::Cancel(WorkId id)
{
    time_.Cancel(id);
}

Executor::PumpResult ManualExecutor::PumpOne()
{
    // Takes the first due work of the shared queue, which may belong to another executor.
    return time_.RunOne(time_.Now()) ? PumpResult::Ran : PumpResult::Idle;
}

void ManualExecutor::RunItem(Work& work)
{
    // Work may pump the queue itself, so the executor to restore can be another one rather than
    // null.
    Executor* previous = Executor::Current();
    SetCurrent(this);
    try {
        work();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
    SetCurrent(previous);
}

} // namespace Platform::Testing
