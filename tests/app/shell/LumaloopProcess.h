#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Lumaloop::Testing {

// The real player as a child process, for tests and benchmarks: started with the given arguments in the
// environment of the caller (its XDG folders, QT_QPA_PLATFORM), its standard error read line by line.
class LumaloopProcess {
public:
    explicit LumaloopProcess(const std::vector<std::string>& arguments = {});
    // Kills the process if it still runs.
    ~LumaloopProcess();
    LumaloopProcess(const LumaloopProcess&) = delete;
    LumaloopProcess& operator=(const LumaloopProcess&) = delete;

    // Reads standard error until a line contains `text`; false when the process ends or the time is up.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout);
    // Every line read so far.
    const std::vector<std::string>& Lines() const noexcept { return lines_; }
    // Waits for the exit, reading standard error meanwhile; the exit status, or nothing on a signal or
    // timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Terminate();

    // Runs to its end: the exit status.
    static std::optional<int> Run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout);

private:
    // False at the end of the stream or on timeout.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    int pid_ = -1;
    int errors_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::optional<int> status_;
};

} // namespace Lumaloop::Testing
