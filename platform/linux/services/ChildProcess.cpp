/*
 * Starts a program, collects its output and waits for its end. Run sets up the pipes and spawn
 * attributes, then polls both pipes together with a pidfd that becomes readable when the child
 * exits. After the exit, Drain takes what the pipes still hold and Reap collects the status and
 * fills in the outcome. The child is reaped only as the last step: until then its pid cannot be
 * reused, so the kill and the waits reach the right process.
 */
#include "platform/linux/services/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform::Linux {

namespace {

// Enough for a stream URL or a tool's message; anything longer is read and dropped.
constexpr std::size_t maxCapture = 1 << 20;
// Used only where pidfd_open is missing: how often the child's exit is checked.
constexpr int exitPollMilliseconds = 20;

// Owns one descriptor, with -1 for none. Close resets the number, so a second Close does nothing,
// and copying is deleted so that no two owners close the same descriptor.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    void Close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Reads what is there; false at end of file or on an error.
bool ReadSome(int fd, std::string& into)
{
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is end of file. An empty non-blocking pipe gives EAGAIN and returns true, since it
        // is still open.
        if (got <= 0)
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        // Data beyond the limit is still read, or the child would block on a full pipe. With
        // 1048570 bytes stored and 100 read, room is 6 and the other 94 are dropped.
        std::size_t room = maxCapture - std::min(maxCapture, into.size());
        into.append(buffer, std::min(room, static_cast<std::size_t>(got)));
        return true;
    }
}

// After the child's exit only what is already buffered is taken: a grandchild may hold the pipe open.
void Drain(Descriptor& pipe, std::string& into)
{
    if (pipe.fd < 0)
        return;
    ::fcntl(pipe.fd, F_SETFL, ::fcntl(pipe.fd, F_GETFL) | O_NONBLOCK);
    std::size_t before;
    // Ends when a pass adds nothing, which covers both an empty pipe and a full capture. A
    // grandchild that keeps writing therefore cannot hold the loop forever.
    do {
        before = into.size();
    } while (ReadSome(pipe.fd, into) && into.size() != before);
    pipe.Close();
}

int OpenPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    // On a kernel without this call the result is -1 as well, and Run falls back to checking at
    // intervals.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

ChildProcess::Result Reap(pid_t pid, ChildProcess::Result result)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    // The status would only show the SIGKILL sent by Run, so the TimedOut outcome is kept.
    if (result.outcome == ChildProcess::Outcome::TimedOut)
        return result;
    if (WIFEXITED(status)) {
        result.outcome = ChildProcess::Outcome::Exited;
        result.code = WEXITSTATUS(status);
    } else {
        result.outcome = ChildProcess::Outcome::Signaled;
        result.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return result;
}

} // namespace

std::string ChildProcess::Result::Describe() const
{
    switch (outcome) {
    case Outcome::Exited:
        return "exit status " + std::to_string(code);
    case Outcome::Signaled:
        return "killed by signal " + std::to_string(code);
    case Outcome::TimedOut:
        return "timed out";
    case Outcome::NotStarted:
        break;
    }
    return std::string("not started: ") + std::strerror(code);
}

ChildProcess::Result ChildProcess::Run(
    const std::vector<std::string>& arguments, Capture capture, std::optional<std::chrono::milliseconds> timeout)
{
    Result result;
    if (arguments.empty()) {
        result.code = EINVAL;
        return result;
    }

    Descriptor output[2];
    Descriptor errors[2];
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (capture == Capture::Output) {
        int outputPipe[2];
        int errorPipe[2];
        if (::pipe2(outputPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0) {
            result.code = errno;
            return result;
        }
        output[0].fd = outputPipe[0];
        output[1].fd = outputPipe[1];
        errors[0].fd = errorPipe[0];
        errors[1].fd = errorPipe[1];
        // The duplicates do not carry the close-on-exec flag set by pipe2, so the program keeps
        // its stdout and stderr while the original pipe descriptors close on exec.
        posix_spawn_file_actions_adddup2(&setup.actions, output[1].fd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&setup.actions, errors[1].fd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    // The child starts with default signal handling and no blocked signals, whatever this process set up.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    // Together with the group value 0 below, this makes the child's pid its group id, which is
    // what the kill of -pid relies on. Without a timeout the child stays in the caller's group.
    if (timeout)
        flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setflags(&setup.attributes, flags);

    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    // The parent's write ends must go now: as long as one is open, the read ends never reach end
    // of file.
    output[1].Close();
    errors[1].Close();
    if (error != 0) {
        // posix_spawnp returns the error number itself instead of setting errno.
        result.code = error;
        return result;
    }

    Descriptor exitFd;
    exitFd.fd = OpenPidFd(pid);
    auto deadline = timeout ? std::optional(std::chrono::steady_clock::now() + *timeout) : std::nullopt;
    bool exited = false;
    while (!exited) {
        int wait = -1;
        if (deadline) {
            // Rounded up, so 0.4 ms left becomes a wait of 1 ms; rounding down would give 0 and
            // end the wait too early.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(-pid, SIGKILL);
                result.outcome = Outcome::TimedOut;
                // Output read so far stays in the result, but the pipes are not drained on this
                // path.
                return Reap(pid, std::move(result));
            }
            wait = static_cast<int>(left.count());
        }
        // Without a pidfd nothing wakes poll at the exit, so the wait is capped: with 500 ms left,
        // poll gets 20.
        if (exitFd.fd < 0)
            wait = wait < 0 ? exitPollMilliseconds : std::min(wait, exitPollMilliseconds);

        pollfd fds[3];
        nfds_t count = 0;
        for (int fd : { output[0].fd, errors[0].fd, exitFd.fd }) {
            if (fd >= 0)
                fds[count++] = { fd, POLLIN, 0 };
        }
        int ready = ::poll(fds, count, wait);
        if (ready < 0 && errno != EINTR)
            break;
        for (nfds_t i = 0; ready > 0 && i < count; ++i) {
            // A hangup counts as an event too: the read then finds end of file and the pipe is
            // closed, which takes it out of the next poll. Left in, it would make poll return at
            // once each time.
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == exitFd.fd)
                exited = true;
            else if (fds[i].fd == output[0].fd && !ReadSome(output[0].fd, result.output))
                output[0].Close();
            else if (fds[i].fd == errors[0].fd && !ReadSome(errors[0].fd, result.errors))
                errors[0].Close();
        }
        if (exitFd.fd < 0) {
            // WNOWAIT leaves the exit status for Reap to collect. When the child still runs,
            // waitid also returns 0 but leaves si_pid at 0, hence the zeroed struct and the pid
            // comparison.
            siginfo_t info {};
            exited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
                && info.si_pid == pid;
        }
    }
    // The loop can end at the exit event with output still buffered in the pipes, so the rest is
    // fetched before reaping.
    Drain(output[0], result.output);
    Drain(errors[0], result.errors);
    return Reap(pid, std::move(result));
}

} // namespace Platform::Linux
