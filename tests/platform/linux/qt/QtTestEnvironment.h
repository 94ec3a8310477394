#pragma once

namespace Platform::Testing {

// Qt for a test: one QGuiApplication on the offscreen platform for the process, and a message handler
// under which every Qt warning fails the test unless the test said it expects warnings. Construct on
// the test thread, which becomes the GUI thread.
class QtTestEnvironment {
public:
    QtTestEnvironment();
    ~QtTestEnvironment();
    QtTestEnvironment(const QtTestEnvironment&) = delete;
    QtTestEnvironment& operator=(const QtTestEnvironment&) = delete;

    // From now on warnings are counted instead of failing the test.
    void ExpectWarnings();
    int Warnings() const;
    // Runs the GUI thread's pending events, deferred deletes included.
    void ProcessEvents();
    // Runs events until `done` or the timeout; false on timeout.
    template <typename Done> bool ProcessEventsUntil(Done done, int timeoutMs = 5000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            if (done())
                return true;
            ProcessEventsFor(10);
        }
        return done();
    }
    void ProcessEventsFor(int milliseconds);
};

} // namespace Platform::Testing
