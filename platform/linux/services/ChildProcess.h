#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Linux {

// Runs a program without a shell: the argument vector goes to posix_spawnp as it is, so no text of it is
// ever interpreted. The program is looked up on PATH; stdin is /dev/null. Blocks the calling thread.
class ChildProcess {
public:
    enum class Outcome { Exited, Signaled, TimedOut, NotStarted };
    enum class Capture { None, Output };

    struct Result {
        Outcome outcome = Outcome::NotStarted;
        // The exit status when Exited, the signal when Signaled, errno when NotStarted.
        int code = 0;
        // Captured stdout and stderr (each bounded), when asked for.
        std::string output;
        std::string errors;

        bool Succeeded() const noexcept { return outcome == Outcome::Exited && code == 0; }
        // "exit status 3", "killed by signal 9", "timed out", "not started: No such file or directory".
        std::string Describe() const;
    };

    // With a timeout the child gets a process group of its own, and the whole group is killed when the
    // timeout passes. Without one, the call waits for the child's exit however long it takes.
    static Result Run(
        const std::vector<std::string>& arguments, Capture capture, std::optional<std::chrono::milliseconds> timeout);
};

} // namespace Platform::Linux
