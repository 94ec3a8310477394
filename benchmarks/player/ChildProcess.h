#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Lumaloop::Benchmarks {

// A program run for a measurement, its output discarded; ended (and reaped) at the latest when the object
// goes.
class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    struct Usage {
        double cpuSeconds = 0;
        double peakRssMiB = 0;
    };

    // Throws std::runtime_error when the program cannot be started. `keepFd` stays open in the child.
    ChildProcess(const std::vector<std::string>& argv, const Environment& environment, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Sends SIGTERM, waits for the end, and returns what the process used over its whole life.
    Usage Terminate();

private:
    pid_t pid_ = -1;
};

} // namespace Lumaloop::Benchmarks
