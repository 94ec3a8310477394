/*
 * Checks the virtual clock shared by the test executors, and the timer that runs on it. Time
 * stands still until a test calls AdvanceBy, which runs the work falling due on the way, so exact
 * orders and tick times can be compared.
 */
#include "platform/DispatcherTimer.h"
#include "platform/testing/TestPlatform.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

TEST(VirtualTime, RunsByDueTimeThenPostOrderAcrossExecutors)
{
    Testing::TestPlatform platform;
    std::string order;
    platform.ui.PostAfter(20ms, [&] { order += "c"; });
    // Due at the same moment as the "b" posted next on another executor; the earlier post runs
    // first.
    platform.pool.PostAfter(10ms, [&] { order += "a"; });
    platform.ui.PostAfter(10ms, [&] { order += "b"; });
    platform.ui.Post([&] { order += "0"; });
    EXPECT_EQ(platform.time.NextDelay(), 0ms);
    platform.RunUntilIdle();
    EXPECT_EQ(order, "0");
    // RunUntilIdle ran what was due at once but did not move the clock, so the three delayed posts
    // remain.
    EXPECT_EQ(platform.time.PendingCount(), 3u);
    EXPECT_EQ(platform.time.NextDelay(), 10ms);
    platform.AdvanceBy(15ms);
    EXPECT_EQ(order, "0ab");
    // 15 + 5 reaches exactly 20 ms, and work due at the end of the step is included.
    platform.AdvanceBy(5ms);
    EXPECT_EQ(order, "0abc");
}

TEST(VirtualTime, HeldExecutorKeepsItsWorkUntilReleased)
{
    Testing::TestPlatform platform;
    int runs = 0;
    platform.io.Hold();
    platform.io.Post([&] { ++runs; });
    platform.AdvanceBy(1s);
    EXPECT_EQ(runs, 0);
    platform.io.Release();
    platform.RunUntilIdle();
    EXPECT_EQ(runs, 1);
}

TEST(DispatcherTimer, TicksEveryIntervalAndStartRestarts)
{
    Testing::TestPlatform platform;
    DispatcherTimer timer;
    timer.Interval(10s);
    std::vector<long> ticks;
    auto origin = platform.time.Now();
    timer.Tick += [&] {
        ticks.push_back(std::chrono::duration_cast<std::chrono::seconds>(platform.time.Now() - origin).count());
    };
    timer.Start();
    platform.AdvanceBy(25s);
    EXPECT_EQ(ticks, (std::vector<long> { 10, 20 }));
    timer.Start(); // at 25 s: the next tick moves to 35 s
    platform.AdvanceBy(10s);
    // Had the restart kept the old schedule, a tick at 30 would appear here.
    EXPECT_EQ(ticks, (std::vector<long> { 10, 20, 35 }));
    timer.Stop();
    platform.AdvanceBy(60s);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(timer.IsEnabled());
}

TEST(DispatcherTimer, HandlerThatStopsTheTimerEndsTheTicks)
{
    Testing::TestPlatform platform;
    DispatcherTimer timer;
    timer.Interval(1s);
    int ticks = 0;
    timer.Tick += [&] {
        ++ticks;
        // Stopping from inside the handler must also cancel the following tick; otherwise 5 s
        // would give five.
        timer.Stop();
    };
    timer.Start();
    platform.AdvanceBy(5s);
    EXPECT_EQ(ticks, 1);
}
