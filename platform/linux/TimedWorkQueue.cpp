/*
 * Keeps work in a map sorted by due time and id, and a second map from id to key so that Cancel
 * can find an entry. Both maps change together under the mutex. PopDue looks at the earliest entry
 * afresh after each wake.
 */
#include "platform/linux/TimedWorkQueue.h"

namespace Platform::Linux {

WorkId TimedWorkQueue::Push(std::chrono::steady_clock::time_point due, Work work)
{
    std::lock_guard lock(mutex_);
    WorkId id = nextId_++;
    Key key { due, id };
    work_.emplace(key, std::move(work));
    keys_.emplace(id, key);
    changed_.notify_one();
    return id;
}

void TimedWorkQueue::Cancel(WorkId id)
{
    std::lock_guard lock(mutex_);
    auto found = keys_.find(id);
    // Work already taken by PopDue has no key left, so a late Cancel does nothing.
    if (found == keys_.end())
        return;
    work_.erase(found->second);
    keys_.erase(found);
}

std::optional<Work> TimedWorkQueue::PopDue()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopped_)
            return std::nullopt;
        if (work_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto first = work_.begin();
        auto due = first->first.first;
        if (due > std::chrono::steady_clock::now()) {
            // Push ends this wait too: if the first entry is due in 500 ms and one due in 100 ms
            // arrives, the loop waits for the new one.
            changed_.wait_until(lock, due);
            continue;
        }
        Work work = std::move(first->second);
        keys_.erase(first->first.second);
        work_.erase(first);
        // Another worker may have work due too.
        if (!work_.empty())
            changed_.notify_one();
        return work;
    }
}

void TimedWorkQueue::Stop()
{
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

} // namespace Platform::Linux
