#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Platform {

// The system's exceptions carry the stack trace of the place that created them, which the logger writes
// as the second record of a failure.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message);
    const std::string& StackTrace() const noexcept { return stackTrace_; }

private:
    std::string stackTrace_;
};

class ArgumentException : public Exception {
    using Exception::Exception;
};
class ArgumentOutOfRangeException : public ArgumentException {
    using ArgumentException::ArgumentException;
};
class InvalidOperationException : public Exception {
    using Exception::Exception;
};
class IOException : public Exception {
    using Exception::Exception;
};
class FileNotFoundException : public IOException {
    using IOException::IOException;
};
class UnauthorizedAccessException : public Exception {
    using Exception::Exception;
};

// The message of any exception; a thrown non-exception gives an empty text.
std::string ExceptionMessage(const std::exception_ptr& error);
// The trace captured where the exception was created; empty for exceptions that are not ours.
std::string ExceptionStackTrace(const std::exception_ptr& error);

} // namespace Platform
