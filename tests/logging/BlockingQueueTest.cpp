/*
 * Checks a first-in, first-out queue whose taker waits while it is empty: which capacities it
 * accepts, how it grows past its starting size, and how it delivers from eight producer threads to
 * one taker.
 */
#include "logging/BlockingQueue.h"

#include <climits>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using Utility::Logger::BlockingQueue;

TEST(BlockingQueue, RefusesANegativeCapacity)
{
    // Both ends of the negative range are refused, while 0 is a valid starting size.
    for (int capacity : { -1, INT_MIN })
        EXPECT_THROW(BlockingQueue<int> { capacity }, Platform::ArgumentOutOfRangeException) << capacity;
    for (int capacity : { 0, 600 })
        EXPECT_NO_THROW(BlockingQueue<int> { capacity }) << capacity;
}

TEST(BlockingQueue, CapacityIsAStartingSizeNotABound)
{
    // One thread puts in 1000 items before taking any, so a queue bounded at 600 would block for
    // good on item 601.
    BlockingQueue<int> queue(600);
    for (int i = 0; i < 1000; ++i)
        queue.Enqueue(i);
    EXPECT_EQ(queue.Count(), 1000);
    EXPECT_EQ(queue.Enqueued(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(queue.Dequeue(), i);
    EXPECT_EQ(queue.Count(), 0);
}

// The taker starts on an empty queue and keeps catching up with the producers, so it waits many times.
TEST(BlockingQueue, ManyProducersOneTakerLosesNothingAndKeepsEachProducersOrder)
{
    constexpr int producers = 8;
    constexpr int perProducer = 20000;
    BlockingQueue<std::pair<int, int>> queue(0);
    // Only the taker writes here, and the main thread reads after joining it, so no lock is
    // needed.
    std::vector<std::vector<int>> received(producers);
    std::thread taker([&] {
        // The taker expects exactly 8 * 20,000 = 160,000 items; a lost one would leave it waiting
        // in Dequeue, and the test would hang rather than fail.
        for (int i = 0; i < producers * perProducer; ++i) {
            auto [producer, sequence] = queue.Dequeue();
            received[producer].push_back(sequence);
        }
    });
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&queue, p] {
            for (int i = 0; i < perProducer; ++i)
                queue.Enqueue({ p, i });
        });
    for (auto& thread : threads)
        thread.join();
    taker.join();
    for (int p = 0; p < producers; ++p) {
        ASSERT_EQ(received[p].size(), static_cast<std::size_t>(perProducer)) << p;
        // Order is checked within each producer; how the producers interleave is left open.
        for (int i = 0; i < perProducer; ++i)
            ASSERT_EQ(received[p][i], i) << p;
    }
    EXPECT_EQ(queue.Count(), 0);
}
