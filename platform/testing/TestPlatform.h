#pragma once

#include "platform/testing/VirtualTime.h"

namespace Platform::Testing {

// The platform of a test: UI, pool and I/O executors over one virtual clock, installed in the runtime for
// the test's lifetime. The test thread is the UI thread. Storage runs on the I/O executor, so holding it
// keeps storage operations pending; blocking waits run due work themselves.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    VirtualTime time;
    ManualExecutor ui { time, "ui" };
    ManualExecutor pool { time, "pool" };
    ManualExecutor io { time, "io" };

    void RunUntilIdle() { time.RunUntilIdle(); }
    void AdvanceBy(std::chrono::milliseconds span) { time.AdvanceBy(span); }
};

} // namespace Platform::Testing
