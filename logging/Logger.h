#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace Utility::Logger {

// The diagnostic log of every part of the system: "Lumaloop_ServiceLog.txt" in the local folder. Both
// entry points return at once from any thread; one writer thread appends the records in queue order.
class Logger {
public:
    Logger() = delete;

    static void LogMessage(std::optional<std::string> message);
    // Two records: the message, then the stack trace captured where the exception was created (empty
    // for exceptions that carry none).
    static void LogException(const std::exception_ptr& error);
    static void LogException(const std::exception& error);

    // Waits until every record queued before the call has been handled, or the timeout passes; true when
    // drained. For a clean exit and for tests; the entry points never need it.
    static bool Drain(std::chrono::milliseconds timeout);

private:
    // Runs once, on the first log call; a second thread that needs it waits until it is done.
    static void EnsureInitialised();
    static bool InitLogFile();
    // Hands the log file's path to `yield`: at once when the file exists; otherwise on the writer's thread,
    // once the local folder has been found, and then starts creating the file there.
    static void GetFilePath(std::function<void(const std::string&)> yield);
    static void Enqueue(std::optional<std::string> message);

    // Set once, with release ordering, and never changed; readers see no path or the whole path.
    static std::atomic<const std::string*> logPath;
};

} // namespace Utility::Logger
