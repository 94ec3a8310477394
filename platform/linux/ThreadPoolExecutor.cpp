/*
 * Both executors feed a timed queue and drain it in a PopDue loop: the pool on its own workers,
 * the run loop on the thread that calls Run. Post makes work due now, PostAfter later.
 */
#include "platform/linux/ThreadPoolExecutor.h"

#include "platform/Task.h"

#include <pthread.h>

namespace Platform::Linux {

namespace {
// An exception leaving a thread's function would end the process, so it is reported here and the
// loop carries on.
void RunGuarded(Work& work)
{
    try {
        work();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
}
} // namespace

ThreadPoolExecutor::ThreadPoolExecutor(std::string name, unsigned threads)
{
    for (unsigned i = 0; i < threads; ++i) {
        workers_.emplace_back([this] { RunWorker(); });
        // Linux rejects thread names longer than 15 characters plus the terminator, so the name is
        // cut.
        pthread_setname_np(workers_.back().native_handle(), name.substr(0, 15).c_str());
    }
}

ThreadPoolExecutor::~ThreadPoolExecutor()
{
    // Must come before the joins: a worker blocked in PopDue returns only once the queue stops.
    queue_.Stop();
    for (auto& worker : workers_)
        worker.join();
}

void ThreadPoolExecutor::Post(Work work)
{
    queue_.Push(std::chrono::steady_clock::now(), std::move(work));
}

WorkId ThreadPoolExecutor::PostAfter(std::chrono::milliseconds delay, Work work)
{
    return queue_.Push(std::chrono::steady_clock::now() + delay, std::move(work));
}

void ThreadPoolExecutor::Cancel(WorkId id)
{
    queue_.Cancel(id);
}

void ThreadPoolExecutor::RunWorker()
{
    SetCurrent(this);
    while (auto work = queue_.PopDue())
        RunGuarded(*work);
}

void RunLoopExecutor::Post(Work work)
{
    queue_.Push(std::chrono::steady_clock::now(), std::move(work));
}

WorkId RunLoopExecutor::PostAfter(std::chrono::milliseconds delay, Work work)
{
    return queue_.Push(std::chrono::steady_clock::now() + delay, std::move(work));
}

void RunLoopExecutor::Run()
{
    SetCurrent(this);
    while (auto work = queue_.PopDue())
        RunGuarded(*work);
    SetCurrent(nullptr);
}

} // namespace Platform::Linux
