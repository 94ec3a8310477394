/*
 * Forks and executes a program with extra environment variables and its standard streams on
 * /dev/null, then ends it with SIGTERM and reads its resource use from the kernel as it is reaped.
 * The stored pid tells whether there is still a child to end.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Lumaloop::Benchmarks {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment, int keepFd)
{
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // execvp needs a null pointer after the last argument.
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Inherited descriptors would hold pipes of the parent open in the child, and a reader
        // would then wait in vain for their end.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd)
                close(fd);
        }
        execvp(args[0], args.data());
        // Reached only if execvp fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0)
        Terminate();
}

ChildProcess::Usage ChildProcess::Terminate()
{
    Usage usage;
    if (pid_ <= 0)
        return usage;
    kill(pid_, SIGTERM);
    int status = 0;
    rusage resources {};
    wait4(pid_, &status, 0, &resources);
    // Marks the child as reaped, so a later call or the destructor cannot signal a reused pid.
    pid_ = -1;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    usage.cpuSeconds = seconds(resources.ru_utime) + seconds(resources.ru_stime);
    // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB.
    usage.peakRssMiB = static_cast<double>(resources.ru_maxrss) / 1024.0;
    return usage;
}

} // namespace Lumaloop::Benchmarks
