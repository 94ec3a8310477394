#include "logging/Logger.h"

#include "logging/LogMessage.h"
#include "logging/LoggerThread.h"
#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Utility::Logger {

namespace {

constexpr const char* LogFileName = "Lumaloop_ServiceLog.txt";

} // namespace

std::atomic<const std::string*> Logger::logPath { nullptr };

void Logger::LogMessage(std::optional<std::string> message)
{
    try {
        EnsureInitialised();
        Enqueue(std::move(message));
    } catch (...) {
        // Logging never fails its caller; a record that cannot be made is lost.
    }
}

void Logger::LogException(const std::exception_ptr& error)
{
    try {
        EnsureInitialised();
        Enqueue(Platform::ExceptionMessage(error));
        Enqueue(Platform::ExceptionStackTrace(error));
    } catch (...) {
    }
}

void Logger::LogException(const std::exception& error)
{
    try {
        EnsureInitialised();
        Enqueue(std::string(error.what()));
        auto* ours = dynamic_cast<const Platform::Exception*>(&error);
        Enqueue(ours ? ours->StackTrace() : std::string());
    } catch (...) {
    }
}

bool Logger::Drain(std::chrono::milliseconds timeout)
{
    return LoggerThread::Drain(timeout);
}

void Logger::EnsureInitialised()
{
    [[maybe_unused]] static const bool initialised = InitLogFile();
}

bool Logger::InitLogFile()
{
    try {
        // Written once; the string lives as long as the process.
        GetFilePath([](const std::string& path) { logPath.store(new std::string(path), std::memory_order_release); });
    } catch (...) {
        // The path stays absent, and the writer drops every record.
    }
    return true;
}

void Logger::GetFilePath(std::function<void(const std::string&)> yield)
{
    std::string folder = Platform::Storage::ApplicationData::LocalFolder()->Path();
    std::string path = (std::filesystem::path(folder) / LogFileName).string();
    if (Platform::Storage::FileExists(path)) {
        yield(path);
        return;
    }
    // The lookup runs on the writer's thread, so the records made until it completes carry no path and are
    // dropped; when the folder cannot be found the path stays absent.
    LoggerThread::RunOnWriter([folder, path, yield = std::move(yield)] {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            return;
        yield(path);
        // Creating fails when the file exists meanwhile, and that is fine.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    });
}

void Logger::Enqueue(std::optional<std::string> message)
{
    const std::string* path = logPath.load(std::memory_order_acquire);
    LoggerThread::Queue().Enqueue(
        ::Utility::Logger::LogMessage(std::move(message), path ? std::optional(*path) : std::nullopt));
}

} // namespace Utility::Logger
