/*
 * Starts the player binary as a child process and collects its output through one pipe. ReadSome
 * is the only reader: it splits the stream into lines, which WaitForLine searches and Wait keeps
 * draining. The stored exit status also records that the child has been reaped, and the destructor
 * relies on that.
 */
#include "tests/app/shell/LumaloopProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Lumaloop::Testing {

LumaloopProcess::LumaloopProcess(const std::vector<std::string>& arguments)
{
    int pipe[2];
    // The close-on-exec flag keeps both pipe descriptors out of the new program. The copies made
    // by dup2 do not carry the flag, so standard output and standard error stay open.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> all { LUMALOOP_BINARY };
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in `all`, which must not change or go away before execv.
    // A failed execv ends the child with status 127.
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipe[1], STDERR_FILENO);
        ::dup2(pipe[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    // The parent has closed its write end by now; otherwise reading would never reach the end of
    // the stream.
    errors_ = pipe[0];
}

LumaloopProcess::~LumaloopProcess()
{
    // A stored status means the child was already reaped, and its process id may belong to another
    // process by then. Otherwise waitpid follows the kill, so no zombie stays behind.
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (errors_ >= 0)
        ::close(errors_);
}

bool LumaloopProcess::ReadSome(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry { errors_, POLLIN, 0 };
    if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buffer[4096];
    ssize_t n = ::read(errors_, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    // One read can hold several lines or part of one. "ab\ncd" adds the line "ab" and leaves "cd"
    // pending until its newline arrives.
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
    return true;
}

bool LumaloopProcess::WaitForLine(const std::string& text, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Starts at the first line ever read, so text that arrived before the call is found too;
    // within a call no line is searched twice.
    std::size_t checked = 0;
    for (;;) {
        for (; checked < lines_.size(); ++checked) {
            if (lines_[checked].find(text) != std::string::npos)
                return true;
        }
        if (!ReadSome(deadline))
            return false;
    }
}

std::optional<int> LumaloopProcess::Wait(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Draining comes first because a child that fills the pipe would block and never exit.
    while (ReadSome(deadline)) { }
    while (!status_ && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Exit codes range from 0 to 255, so -1 can mark an end by signal, which Wait reports
            // as nothing.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!status_ || *status_ < 0)
        return std::nullopt;
    return status_;
}

void LumaloopProcess::Terminate()
{
    ::kill(pid_, SIGTERM);
}

std::optional<int> LumaloopProcess::Run(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout)
{
    LumaloopProcess process(arguments);
    return process.Wait(timeout);
}

} // namespace Lumaloop::Testing
