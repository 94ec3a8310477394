#pragma once

#include "platform/Executor.h"

#include <atomic>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Platform {

namespace Detail {

[[noreturn]] void ThrowBlockedForever();

struct Continuation {
    std::coroutine_handle<> handle;
    Executor* context = nullptr;
};

// Resumes on the awaiter's context: inline when already there (or when the awaiter had none),
// otherwise posted to it.
inline void ResumeOnContext(const Continuation& continuation)
{
    if (!continuation.context || continuation.context->RunsOnCurrentThread())
        continuation.handle.resume();
    else
        continuation.context->Post([handle = continuation.handle] { handle.resume(); });
}

// Completion and the await race because tasks start eagerly: one atomic exchange on `slot_` decides who
// resumes the awaiter. The slot holds null (neither happened), the continuation, or the completed mark.
class TaskStateBase {
public:
    bool IsCompleted() const noexcept { return slot_.load(std::memory_order_acquire) == CompletedMark(); }

    // False when the task completed meanwhile: the awaiter then goes on without suspending.
    bool Await(std::coroutine_handle<> handle, Executor* context) noexcept
    {
        continuation_ = { handle, context };
        void* expected = nullptr;
        return slot_.compare_exchange_strong(expected, &continuation_, std::memory_order_acq_rel);
    }

    void Wait() const noexcept { done_.wait(false, std::memory_order_acquire); }

    void SetException(std::exception_ptr error) noexcept
    {
        error_ = std::move(error);
        Complete();
    }

    void RethrowIfFailed() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

protected:
    void Complete() noexcept
    {
        void* previous = slot_.exchange(CompletedMark(), std::memory_order_acq_rel);
        done_.store(true, std::memory_order_release);
        done_.notify_all();
        if (previous)
            ResumeOnContext(*static_cast<Continuation*>(previous));
    }

private:
    void* CompletedMark() const noexcept { return const_cast<std::atomic<void*>*>(&slot_); }

    std::atomic<void*> slot_ { nullptr };
    std::atomic<bool> done_ { false };
    Continuation continuation_;
    std::exception_ptr error_;
};

template <typename T> class TaskState : public TaskStateBase {
public:
    template <typename U> void SetValue(U&& value)
    {
        value_.emplace(std::forward<U>(value));
        Complete();
    }
    T TakeValue()
    {
        RethrowIfFailed();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <> class TaskState<void> : public TaskStateBase {
public:
    void SetValue() { Complete(); }
    void TakeValue() { RethrowIfFailed(); }
};

template <typename T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetException(std::current_exception()); }
};

template <typename T> struct TaskPromise : TaskPromiseBase<T> {
    template <typename U> void return_value(U&& value) { this->state->SetValue(std::forward<U>(value)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { this->state->SetValue(); }
};

} // namespace Detail

// An asynchronous operation: starts at once (runs to its first pending wait before the caller goes on),
// awaited at most once, resuming the awaiter on the awaiter's context.
template <typename T = void> class [[nodiscard]] Task {
public:
    using State = Detail::TaskState<T>;

    struct promise_type : Detail::TaskPromise<T> {
        Task get_return_object() { return Task(this->state); }
    };

    explicit Task(std::shared_ptr<State> state)
        : state_(std::move(state))
    {
    }

    bool IsCompleted() const noexcept { return state_->IsCompleted(); }

    // Blocks the calling thread until the operation ends; for the few synchronous waits the system makes.
    // On a virtual-time thread it runs due work meanwhile, and fails instead of hanging when none is left.
    T Get()
    {
        while (!state_->IsCompleted()) {
            Executor* current = Executor::Current();
            auto pumped = current ? current->PumpOne() : Executor::PumpResult::NotPumpable;
            if (pumped == Executor::PumpResult::Idle)
                Detail::ThrowBlockedForever();
            if (pumped == Executor::PumpResult::NotPumpable)
                state_->Wait();
        }
        return state_->TakeValue();
    }

    auto operator co_await() && noexcept { return Awaiter { state_ }; }
    auto operator co_await() & noexcept { return Awaiter { state_ }; }

private:
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->IsCompleted(); }
        bool await_suspend(std::coroutine_handle<> handle) noexcept
        {
            return state->Await(handle, Executor::Current());
        }
        T await_resume() { return state->TakeValue(); }
    };

    std::shared_ptr<State> state_;
};

// The producer side of a Task completed from outside a coroutine (a callback, another thread).
template <typename T = void> class TaskCompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(state_); }

    template <typename... U> void SetResult(U&&... value) { state_->SetValue(std::forward<U>(value)...); }
    void SetException(std::exception_ptr error) { state_->SetException(std::move(error)); }

private:
    std::shared_ptr<Detail::TaskState<T>> state_ = std::make_shared<Detail::TaskState<T>>();
};

template <typename T> Task<T> FromResult(T value)
{
    TaskCompletionSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

inline Task<void> CompletedTask()
{
    TaskCompletionSource<void> source;
    source.SetResult();
    return source.GetTask();
}

// Where an exception that escapes a fire-and-forget operation goes. The app points it at the logger;
// it never ends the process.
using UnhandledExceptionSink = std::function<void(std::exception_ptr)>;
void SetUnhandledExceptionSink(UnhandledExceptionSink sink);
void ReportUnhandledException(std::exception_ptr error) noexcept;

// The return type of an operation nobody awaits ("started and not awaited").
struct FireAndForget {
    struct promise_type {
        FireAndForget get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { ReportUnhandledException(std::current_exception()); }
    };
};

// co_await ResumeOn(executor): continues on that executor (at once when already on it).
inline auto ResumeOn(Executor& executor) noexcept
{
    struct Awaiter {
        Executor& executor;
        bool await_ready() const noexcept { return executor.RunsOnCurrentThread(); }
        void await_suspend(std::coroutine_handle<> handle)
        {
            executor.Post([handle] { handle.resume(); });
        }
        void await_resume() const noexcept { }
    };
    return Awaiter { executor };
}

// Resumes on the caller's context after the delay (on the thread pool when the caller has none).
Task<void> Delay(std::chrono::milliseconds delay);

} // namespace Platform
