#include "logging/LoggerThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <limits>
#include <locale.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace Utility::Logger {

struct LoggerThread::State {
    BlockingQueue<LogMessage> queue { QueueCapacity };

    // Work for the writer's thread, guarded by workLock; hasWork spares the writer the lock when there is
    // none. It is set before the record it precedes is enqueued, and the queue's semaphore orders the two.
    std::mutex workLock;
    std::vector<std::function<void()>> work;
    std::atomic<bool> hasWork { false };

    // The number of records the writer has finished, and the lowest count a waiting Drain needs (none:
    // the maximum), so the writer wakes waiters only when one of them can be done; guarded by drainLock.
    std::mutex drainLock;
    std::condition_variable drained;
    std::uint64_t handled = 0;
    std::uint64_t wakeAt = std::numeric_limits<std::uint64_t>::max();
};

// The writer's file work. Only the writer's thread touches it, so nothing in it is locked.
//
// Lines go out over one append stream, so they reach the file whole and in queue order. The records the
// writer takes together form a batch: the file's information is fetched afresh at the batch's first record
// and then kept up to date with what the batch adds, and the batch's lines go out in one write, cut short
// where a record finds the file past the size limit.
class LoggerThread::Writer {
public:
    Writer()
    {
        // The time stamp follows the zone and the LC_TIME locale of the environment, as at start-up. A
        // thread-local locale leaves the process's locale, which Qt and mpv depend on, alone; without a usable
        // locale from the environment the global one stays.
        ::tzset();
        if (locale_t fromEnvironment = ::newlocale(LC_TIME_MASK, "", nullptr))
            ::uselocale(fromEnvironment);
    }

    void BeginBatch() { infoIsFresh_ = false; }

    void Add(const LogMessage& record)
    {
        if (!record.Path())
            return; // made before the path was known: lost
        const std::string& path = *record.Path();
        if (!infoIsFresh_ || path != streamPath_) {
            Flush();
            FetchFileInfo(path);
        }
        if (logFileExists_ && fileSize_ > MaximumFileSize) {
            Flush();
            CloseStream();
            if (::unlink(path.c_str()) != 0)
                return;
            logFileExists_ = false;
        }
        LogToFile(path, record.Message());
    }

    void Flush()
    {
        const char* data = pending_.data();
        std::size_t left = pending_.size();
        while (left > 0) {
            ssize_t written = ::write(stream_, data, left);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                // The lines are lost; the next record looks at the file afresh.
                CloseStream();
                break;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        pending_.clear();
    }

private:
    // The file at `path` as it is now. The stream stays only while it is still that file: a file deleted (for
    // its size or from outside) or replaced gets a new stream, which creates it.
    void FetchFileInfo(const std::string& path)
    {
        struct stat logFileInfo { };
        logFileExists_ = ::stat(path.c_str(), &logFileInfo) == 0 && S_ISREG(logFileInfo.st_mode);
        fileSize_ = logFileExists_ ? static_cast<std::uint64_t>(logFileInfo.st_size) : 0;
        bool streamIsTheFile = logFileExists_ && path == streamPath_ && logFileInfo.st_dev == streamDevice_
            && logFileInfo.st_ino == streamInode_;
        if (stream_ >= 0 && !streamIsTheFile)
            CloseStream();
        infoIsFresh_ = true;
    }

    void LogToFile(const std::string& path, const std::optional<std::string>& message)
    {
        if (stream_ < 0 && !OpenStream(path))
            return;
        std::size_t before = pending_.size();
        try {
            pending_ += TimeStamp();
            pending_ += ' ';
            if (message)
                pending_ += *message;
            pending_ += '\n';
        } catch (...) {
            pending_.resize(before); // no torn line
            throw;
        }
        fileSize_ += pending_.size() - before;
    }

    bool OpenStream(const std::string& path)
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        struct stat opened { };
        if (::fstat(fd, &opened) != 0) {
            ::close(fd);
            return false;
        }
        stream_ = fd;
        streamPath_ = path;
        streamDevice_ = opened.st_dev;
        streamInode_ = opened.st_ino;
        logFileExists_ = true;
        fileSize_ = static_cast<std::uint64_t>(opened.st_size);
        return true;
    }

    void CloseStream()
    {
        if (stream_ >= 0)
            ::close(stream_);
        stream_ = -1;
        streamPath_.clear();
        infoIsFresh_ = false;
    }

    // The local date and time of writing: the locale's short date, a blank, its long time. Formatted once
    // per second.
    const std::string& TimeStamp()
    {
        std::time_t now = std::time(nullptr);
        if (now != stampSecond_) {
            std::tm local {};
            ::localtime_r(&now, &local);
            char text[128];
            std::size_t length = std::strftime(text, sizeof text, "%x %X", &local);
            stamp_.assign(text, length);
            stampSecond_ = now;
        }
        return stamp_;
    }

    bool infoIsFresh_ = false;
    bool logFileExists_ = false;
    std::uint64_t fileSize_ = 0;
    int stream_ = -1;
    std::string streamPath_;
    dev_t streamDevice_ = 0;
    ino_t streamInode_ = 0;
    std::string pending_;
    std::time_t stampSecond_ = -1;
    std::string stamp_;
};

LoggerThread::State& LoggerThread::Instance()
{
    // Never destroyed: the writer goes on using it while the process exits.
    static State* const state = [] {
        auto created = std::make_unique<State>();
        std::thread(&LoggerThread::DoWork, std::ref(*created)).detach();
        return created.release();
    }();
    return *state;
}

BlockingQueue<LogMessage>& LoggerThread::Queue()
{
    return Instance().queue;
}

void LoggerThread::RunOnWriter(std::function<void()> work)
{
    State& state = Instance();
    std::lock_guard lock(state.workLock);
    state.work.push_back(std::move(work));
    state.hasWork.store(true, std::memory_order_release);
}

bool LoggerThread::Drain(std::chrono::milliseconds timeout)
{
    State& state = Instance();
    std::uint64_t target = state.queue.Enqueued();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(state.drainLock);
    while (state.handled < target) {
        // Woken waiters that are not done yet register again.
        state.wakeAt = std::min(state.wakeAt, target);
        if (state.drained.wait_until(lock, deadline) == std::cv_status::timeout)
            return state.handled >= target;
    }
    return true;
}

void LoggerThread::DoWork(State& state) noexcept
{
    constexpr std::size_t maximumBatch = 1024;
    Writer writer;
    std::vector<LogMessage> batch;
    batch.reserve(maximumBatch);
    for (;;) {
        batch.push_back(state.queue.Dequeue());
        RunWork(state);
        while (batch.size() < maximumBatch) {
            std::optional<LogMessage> record = state.queue.TryDequeue();
            if (!record)
                break;
            batch.push_back(std::move(*record));
        }
        // Work registered while the batch was taken comes before the records enqueued after it.
        RunWork(state);
        writer.BeginBatch();
        for (const LogMessage& record : batch) {
            try {
                writer.Add(record);
            } catch (...) {
                // The record is lost; the writer goes on with the next.
            }
        }
        writer.Flush();

        std::unique_lock lock(state.drainLock);
        state.handled += batch.size();
        if (state.handled >= state.wakeAt) {
            state.wakeAt = std::numeric_limits<std::uint64_t>::max();
            lock.unlock();
            state.drained.notify_all();
        }
        batch.clear();
    }
}

void LoggerThread::RunWork(State& state) noexcept
{
    if (!state.hasWork.load(std::memory_order_acquire))
        return;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(state.workLock);
        work.swap(state.work);
        state.hasWork.store(false, std::memory_order_relaxed);
    }
    for (auto& item : work) {
        try {
            item();
        } catch (...) {
        }
    }
}

} // namespace Utility::Logger
