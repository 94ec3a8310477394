/*
 * Holds the process-wide executors and clock as atomic pointers, where null means nothing is
 * installed. The accessors load the pointer at every call and fall back to a default built on
 * first use, except for the UI executor, which has no default. Installed objects are borrowed and
 * not deleted here. The release stores pair with the acquire loads, so a thread that sees a
 * pointer also sees the object as it was set up before Install.
 */
#include "platform/Runtime.h"

#include "platform/Exception.h"
#include "platform/linux/ThreadPoolExecutor.h"

#include <atomic>
#include <thread>

namespace Platform {

namespace {

std::atomic<Executor*> g_ui { nullptr };
std::atomic<Executor*> g_pool { nullptr };
std::atomic<Executor*> g_io { nullptr };
std::atomic<Clock*> g_clock { nullptr };

unsigned PoolSize()
{
    // hardware_concurrency may return 0 when the count is unknown; the floor covers that too: 0 or
    // 2 gives 4, 16 gives 16.
    return std::max(4u, std::thread::hardware_concurrency());
}

// Created on first use and never destroyed: pool threads may still run while statics are torn down.
Executor& DefaultPool()
{
    static auto* pool = new Linux::ThreadPoolExecutor("pool", PoolSize());
    return *pool;
}

Executor& DefaultIo()
{
    static auto* io = new Linux::ThreadPoolExecutor("io", 4);
    return *io;
}

Clock& DefaultClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace

void Runtime::Install(const Services& services)
{
    // A null field leaves the pointer as it is, so an earlier install stays in force until Reset.
    if (services.ui)
        g_ui.store(services.ui, std::memory_order_release);
    if (services.pool)
        g_pool.store(services.pool, std::memory_order_release);
    if (services.io)
        g_io.store(services.io, std::memory_order_release);
    if (services.clock)
        g_clock.store(services.clock, std::memory_order_release);
}

void Runtime::Reset()
{
    g_ui.store(nullptr, std::memory_order_release);
    g_pool.store(nullptr, std::memory_order_release);
    g_io.store(nullptr, std::memory_order_release);
    g_clock.store(nullptr, std::memory_order_release);
}

Executor* Runtime::UiOrNull()
{
    return g_ui.load(std::memory_order_acquire);
}

Executor& Runtime::Ui()
{
    if (auto* ui = UiOrNull())
        return *ui;
    throw InvalidOperationException("No UI dispatcher is running");
}

Executor& Runtime::Pool()
{
    auto* pool = g_pool.load(std::memory_order_acquire);
    return pool ? *pool : DefaultPool();
}

Executor& Runtime::Io()
{
    auto* io = g_io.load(std::memory_order_acquire);
    return io ? *io : DefaultIo();
}

Clock& Runtime::Clock()
{
    auto* clock = g_clock.load(std::memory_order_acquire);
    return clock ? *clock : DefaultClock();
}

} // namespace Platform
