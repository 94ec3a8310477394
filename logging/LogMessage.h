#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Utility::Logger {

// One log record. Made by the entry points and never changed afterwards; it crosses to the writer's thread
// by value through the queue.
class LogMessage {
public:
    LogMessage(std::optional<std::string> message, std::optional<std::string> path)
        : message_(std::move(message))
        , path_(std::move(path))
    {
    }

    // The text to write; absent counts as empty.
    const std::optional<std::string>& Message() const noexcept { return message_; }
    // The log file as the entry point knew it; absent while the path was not yet known.
    const std::optional<std::string>& Path() const noexcept { return path_; }

private:
    std::optional<std::string> message_;
    std::optional<std::string> path_;
};

} // namespace Utility::Logger
