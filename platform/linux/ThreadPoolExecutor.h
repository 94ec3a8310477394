#pragma once

#include "platform/Executor.h"
#include "platform/linux/TimedWorkQueue.h"

#include <string>
#include <thread>
#include <vector>

namespace Platform::Linux {

// A fixed set of worker threads sharing one timed queue. With one thread it is a serial event loop.
class ThreadPoolExecutor final : public Executor {
public:
    ThreadPoolExecutor(std::string name, unsigned threads);
    // Stops the workers; work not yet started is dropped.
    ~ThreadPoolExecutor() override;

    void Post(Work work) override;
    WorkId PostAfter(std::chrono::milliseconds delay, Work work) override;
    void Cancel(WorkId id) override;
    bool RunsOnCurrentThread() const override { return Executor::Current() == this; }

private:
    void RunWorker();

    TimedWorkQueue queue_;
    std::vector<std::thread> workers_;
};

// Runs posted work on the thread that calls Run, until Quit: the UI loop of processes without a window.
class RunLoopExecutor final : public Executor {
public:
    void Post(Work work) override;
    WorkId PostAfter(std::chrono::milliseconds delay, Work work) override;
    void Cancel(WorkId id) override { queue_.Cancel(id); }
    bool RunsOnCurrentThread() const override { return Executor::Current() == this; }

    void Run();
    void Quit() { queue_.Stop(); }

private:
    TimedWorkQueue queue_;
};

} // namespace Platform::Linux
