#pragma once

#include "platform/Task.h"

#include <exception>
#include <functional>
#include <thread>
#include <utility>

namespace Platform::Linux {

// Blocking platform calls (a child process, a transfer) each get a thread started for them, so a slow or
// hanging tool never holds a pool or I/O thread that other work waits for. The task completes from that
// thread and the awaiter resumes on its own context as usual. The thread owns copies of everything it
// touches (the work and the task's shared state), so nothing it uses can go away under it.
class DedicatedThread {
public:
    template <typename T> static Task<T> Run(std::function<T()> work)
    {
        TaskCompletionSource<T> source;
        Task<T> task = source.GetTask();
        std::thread([source, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    source.SetResult();
                } else {
                    source.SetResult(work());
                }
            } catch (...) {
                source.SetException(std::current_exception());
            }
        }).detach();
        return task;
    }
};

} // namespace Platform::Linux
