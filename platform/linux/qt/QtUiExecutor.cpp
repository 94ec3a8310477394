/*
 * Queues immediate work as an event on the GUI thread and delayed work in two steps: PostAfter
 * stores it in a map under a fresh id, and a timer carries only that id to RunDelayed. Whichever
 * of RunDelayed and Cancel erases the entry first decides whether the work runs. Both routes end
 * in Run, which keeps exceptions out of the event loop.
 */
#include "platform/linux/qt/QtUiExecutor.h"

#include "platform/Task.h"

#include <QTimer>

namespace Platform::Linux::Qt {

QtUiExecutor::QtUiExecutor()
{
    SetCurrent(this);
}

void QtUiExecutor::Run(Work& work) noexcept
{
    try {
        work();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
}

void QtUiExecutor::Post(Work work)
{
    QMetaObject::invokeMethod(
        this, [this, work = std::move(work)]() mutable { Run(work); }, ::Qt::QueuedConnection);
}

WorkId QtUiExecutor::PostAfter(std::chrono::milliseconds delay, Work work)
{
    WorkId id = nextId_.fetch_add(1, std::memory_order_relaxed);
    // Taken before any hop to the GUI thread, so time in the queue counts: a 100 ms delay that
    // waits 30 ms there gets a timer of about 70 ms.
    auto due = std::chrono::steady_clock::now() + delay;
    {
        std::lock_guard lock(mutex_);
        delayed_.emplace(id, std::move(work));
    }
    // Timers belong to the GUI thread; from elsewhere the timer is started there, counting from `due`.
    if (RunsOnCurrentThread())
        StartTimer(id, due);
    else
        QMetaObject::invokeMethod(
            this, [this, id, due] { StartTimer(id, due); }, ::Qt::QueuedConnection);
    return id;
}

void QtUiExecutor::StartTimer(WorkId id, std::chrono::steady_clock::time_point due)
{
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    QTimer::singleShot(
        std::max(remaining, std::chrono::milliseconds(0)), ::Qt::PreciseTimer, this, [this, id] { RunDelayed(id); });
}

void QtUiExecutor::RunDelayed(WorkId id)
{
    Work work;
    {
        std::lock_guard lock(mutex_);
        auto found = delayed_.find(id);
        if (found == delayed_.end())
            return;
        work = std::move(found->second);
        delayed_.erase(found);
    }
    // Called after the lock is released, because the work may itself call PostAfter or Cancel,
    // which take the same non-recursive mutex.
    Run(work);
}

void QtUiExecutor::Cancel(WorkId id)
{
    std::lock_guard lock(mutex_);
    delayed_.erase(id);
}

} // namespace Platform::Linux::Qt
