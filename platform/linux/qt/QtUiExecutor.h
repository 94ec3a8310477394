#pragma once

#include "platform/Executor.h"

#include <QObject>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Platform::Linux::Qt {

// The UI executor over Qt's event loop: work runs on the GUI thread in post order; delayed work runs from
// a precise single-shot timer. Post, PostAfter and Cancel are safe from any thread: posting goes through
// Qt's thread-safe queued invocation, and delayed work waits in a map under a mutex, so a cancel that
// wins the race removes it before its timer fires. Construct on the GUI thread, which it marks as its own.
class QtUiExecutor final : public QObject, public Platform::Executor {
public:
    QtUiExecutor();

    void Post(Work work) override;
    WorkId PostAfter(std::chrono::milliseconds delay, Work work) override;
    void Cancel(WorkId id) override;
    bool RunsOnCurrentThread() const override { return Executor::Current() == this; }

private:
    void Run(Work& work) noexcept;
    void StartTimer(WorkId id, std::chrono::steady_clock::time_point due);
    void RunDelayed(WorkId id);

    std::mutex mutex_;
    std::unordered_map<WorkId, Work> delayed_;
    std::atomic<WorkId> nextId_ { 1 };
};

} // namespace Platform::Linux::Qt
