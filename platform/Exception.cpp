/*
 * Captures the call stack as text when an Exception is constructed, and reads message and trace
 * back out of an exception_ptr. The two readers rethrow the pointer, since catching is how its
 * type is found.
 */
#include "platform/Exception.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace Platform {

namespace {

// backtrace_symbols gives "binary(mangled+offset) [address]"; a readable trace wants the demangled name.
std::string Demangle(const char* symbol)
{
    std::string line = symbol;
    auto open = line.find('(');
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    // In "app(_Z3foov+0x1a) [0x4f]" open is 3 and plus is 11, which leaves "_Z3foov"; "app(+0x1a)
    // [0x4f]" holds no name and is returned unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // A plain C name such as main does not demangle, so its line stays raw.
    if (status != 0 || !name)
        return line;
    return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

std::string CaptureStackTrace()
{
    constexpr int maxFrames = 48;
    void* frames[maxFrames];
    int count = backtrace(frames, maxFrames);
    // The strings live in the same malloc block as the pointer array, so one free releases both.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols)
        return {};
    std::string trace;
    // Skip this function and the constructor.
    for (int i = 2; i < count; ++i) {
        if (!trace.empty())
            trace += '\n';
        trace += "   at " + Demangle(symbols.get()[i]);
    }
    return trace;
}

} // namespace

Exception::Exception(const std::string& message)
    : std::runtime_error(message)
    , stackTrace_(CaptureStackTrace())
{
}

std::string ExceptionMessage(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return {};
}

std::string ExceptionStackTrace(const std::exception_ptr& error)
{
    try {
        // Rethrowing a null pointer is undefined, hence the check; null and foreign exception
        // types both end in the empty string.
        if (error)
            std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.StackTrace();
    } catch (...) {
    }
    return {};
}

} // namespace Platform
