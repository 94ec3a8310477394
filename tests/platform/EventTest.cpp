/*
 * Exercises events and the collection that reports its changes through one. Handlers append to
 * local state captured by reference, and the tests compare that record with the expected calls,
 * their order and their arguments.
 */
#include "platform/Event.h"

#include "platform/ObservableCollection.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform;

TEST(Event, RaisesInSubscriptionOrderAndRemovesByToken)
{
    Event<int> event;
    event(1); // no subscriber: nothing happens
    std::string seen;
    auto a = event += [&](int v) { seen += "a" + std::to_string(v); };
    event += [&](int v) { seen += "b" + std::to_string(v); };
    event(1);
    event -= a;
    // The first handler is gone by now, so this call adds just "b2".
    event(2);
    EXPECT_EQ(seen, "a1b1b2");
}

TEST(Event, ConcurrentSubscriptionsAreAllKept)
{
    Event<> event;
    std::vector<std::thread> threads;
    std::atomic<int> calls { 0 };
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                event += [&] { ++calls; };
        });
    }
    for (auto& thread : threads)
        thread.join();
    event();
    // 8 threads times 200 subscriptions; a lost update in the subscriber list would give a smaller
    // sum.
    EXPECT_EQ(calls.load(), 1600);
}

TEST(ObservableCollection, ReportsEachKindOfChange)
{
    ObservableCollection<std::string> list;
    std::vector<std::pair<CollectionChange, int>> changes;
    list.CollectionChanged += [&](const CollectionChangedArgs& args) { changes.emplace_back(args.action, args.index); };
    list.Append("a");
    list.Append("c");
    list.Insert(1, "b");
    list.SetAt(0, "z");
    list.RemoveAt(2);
    list.Clear();
    using C = CollectionChange;
    // Inserting "b" at 1 pushes "c" to 2, which is the index removed later. Clear concerns no
    // single entry and reports -1.
    EXPECT_EQ(changes,
        (std::vector<std::pair<C, int>> {
            { C::Add, 0 }, { C::Add, 1 }, { C::Add, 1 }, { C::Replace, 0 }, { C::Remove, 2 }, { C::Reset, -1 } }));
    EXPECT_TRUE(list.empty());
}
