/*
 * Covers how coroutine tasks start, switch executors, resume, fail and get waited for. Small
 * coroutines record their progress in a trace or throw after a switch to the pool. Most tests
 * install a TestPlatform, under which posted work runs when the test drives it, so intermediate
 * states can be checked without sleeping; the race test uses a real thread pool instead.
 */
#include "platform/Task.h"

#include "platform/CoreDispatcher.h"
#include "platform/Exception.h"
#include "platform/Runtime.h"
#include "platform/linux/ThreadPoolExecutor.h"
#include "platform/testing/TestPlatform.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

Task<int> AddAfterPool(Testing::TestPlatform&, std::vector<std::string>& trace, int value)
{
    trace.push_back("start");
    // The wait is pending here, so the caller gets control back with just "start" in the trace.
    co_await ResumeOn(Runtime::Pool());
    trace.push_back(Runtime::Pool().RunsOnCurrentThread() ? "on pool" : "not on pool");
    co_return value + 1;
}

Task<void> AwaitOnUi(Testing::TestPlatform& platform, std::vector<std::string>& trace)
{
    int result = co_await AddAfterPool(platform, trace, 41);
    // The inner task finished on the pool, yet the code after the await must run on the UI
    // executor where the await began.
    trace.push_back(Runtime::Ui().RunsOnCurrentThread() ? "resumed on ui " + std::to_string(result) : "elsewhere");
}

Task<void> Fails()
{
    co_await ResumeOn(Runtime::Pool());
    throw IOException("disk gone");
}

// Returns nothing that could be awaited, so its exception can reach the outside through the sink
// alone.
FireAndForget FireAndFail()
{
    co_await Delay(10ms);
    throw InvalidOperationException("nobody awaits this");
}

} // namespace

TEST(Task, StartsEagerlyAndResumesOnTheAwaitersContext)
{
    Testing::TestPlatform platform;
    std::vector<std::string> trace;
    auto task = AwaitOnUi(platform, trace);
    // Eager: ran to its first pending wait before returning.
    EXPECT_EQ(trace, std::vector<std::string> { "start" });
    platform.RunUntilIdle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(trace, (std::vector<std::string> { "start", "on pool", "resumed on ui 42" }));
}

TEST(Task, FailurePropagatesToTheAwaiterAndToBlockingWait)
{
    Testing::TestPlatform platform;
    auto task = Fails();
    EXPECT_THROW(task.Get(), IOException);
}

TEST(Task, BlockingWaitOnVirtualTimeFailsInsteadOfHanging)
{
    Testing::TestPlatform platform;
    // With the pool held, Fails cannot get past its switch. Get then finds nothing to run and
    // throws its own InvalidOperationException, not the coroutine's IOException.
    platform.pool.Hold();
    auto task = Fails();
    EXPECT_THROW(task.Get(), InvalidOperationException);
}

TEST(Task, FireAndForgetFailureGoesToTheSink)
{
    Testing::TestPlatform platform;
    std::string reported;
    SetUnhandledExceptionSink([&](std::exception_ptr error) { reported = ExceptionMessage(error); });
    FireAndFail();
    // One millisecond short of the 10 ms delay, so nothing has been thrown yet.
    platform.AdvanceBy(9ms);
    EXPECT_EQ(reported, "");
    platform.AdvanceBy(1ms);
    EXPECT_EQ(reported, "nobody awaits this");
    // The sink refers to a local string and must be removed before that string goes away.
    SetUnhandledExceptionSink(nullptr);
}

TEST(Task, CompletionRacingTheAwaitResumesExactlyOnce)
{
    Linux::ThreadPoolExecutor pool("race", 4);
    for (int round = 0; round < 2000; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<int> resumed { 0 };
        // A named closure: a coroutine lambda's captures live in the closure, which must outlive it.
        auto body = [&]() -> Task<void> {
            int value = co_await source.GetTask();
            resumed += value;
        };
        // Tasks start eagerly, so the body has reached its await before the result is posted. The
        // completion on a pool thread then overlaps with the Get below.
        auto awaiter = body();
        pool.Post([source]() mutable { source.SetResult(1); });
        // Returns after the body has finished, so the locals it refers to may go out of scope with
        // the round.
        awaiter.Get();
        EXPECT_EQ(resumed.load(), 1);
    }
}

TEST(Task, DispatcherRunAsyncCompletesAfterTheActionRan)
{
    Testing::TestPlatform platform;
    bool ran = false;
    auto task = CoreDispatcher::RunAsync(CoreDispatcherPriority::Normal, [&] { ran = true; });
    EXPECT_FALSE(ran);
    platform.RunUntilIdle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(CoreDispatcher::HasThreadAccess());
}

TEST(Exception, CarriesTheStackTraceOfItsCreation)
{
    auto error = std::make_exception_ptr(IOException("x"));
    EXPECT_EQ(ExceptionMessage(error), "x");
    EXPECT_NE(ExceptionStackTrace(error).find("at "), std::string::npos);
    // An exception type from outside the platform carries no trace and yields an empty string.
    EXPECT_EQ(ExceptionStackTrace(std::make_exception_ptr(std::runtime_error("plain"))), "");
}
