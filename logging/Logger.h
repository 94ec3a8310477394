#pragma once

#include <chrono>
#include <exception>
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
};

} // namespace Utility::Logger
