/*
 * Sends several awkward messages through ShowToastMessage and checks what arrives at the other
 * end. A script placed first on PATH copies its arguments into a pipe, and the test reads them
 * back and compares bytes. Nothing may be reinterpreted on the way, whether option-like text,
 * shell substitutions or a line break.
 */
#include "logging/ToastMessage.h"

#include "platform/testing/TemporaryXdgFolders.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads what the stand-in wrote up to its end mark, giving up after a while so a missing call fails.
std::string ReadUntilEndMark(int fd)
{
    std::string text;
    // One read can return just part of the output, so chunks are gathered until the last byte is
    // the mark.
    while (text.empty() || text.back() != '\x01') {
        pollfd ready { fd, POLLIN, 0 };
        if (::poll(&ready, 1, 30000) <= 0)
            break;
        char buffer[4096];
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

} // namespace

// A stand-in notify-send first on PATH writes its arguments, each ended by NUL, to the test's pipe.
TEST(ToastMessage, TheMessageReachesNotifySendAsOneArgumentWithoutAShell)
{
    Platform::Testing::TemporaryXdgFolders folders;
    std::string bin = folders.Root() + "/bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/notify-send") << "#!/bin/sh\n"
                                           "printf '%s\\0' \"$@\" > /dev/fd/$TOAST_FD\n"
                                           "printf '\\001' > /dev/fd/$TOAST_FD\n";
    ::chmod((bin + "/notify-send").c_str(), 0700);
    ::setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
    int pipe[2];
    // The write end stays inheritable because the script opens it through /dev/fd; the read end is
    // closed on exec.
    ASSERT_EQ(::pipe(pipe), 0);
    ::fcntl(pipe[0], F_SETFD, FD_CLOEXEC);
    ::setenv("TOAST_FD", std::to_string(pipe[1]).c_str(), 1);

    std::string marker = folders.Root() + "/ran";
    for (const std::string& message : { std::string("Cache cleared"), std::string("-u critical"),
             "$(touch " + marker + "); `touch " + marker + "` | true", std::string("two\nlines") }) {
        Utility::ToastMessage::ShowToastMessage(message);
        std::string arguments = ReadUntilEndMark(pipe[0]);
        // Explicit lengths keep the embedded NULs: 19 characters, a NUL, two dashes and a NUL make
        // 23. The "--" stops "-u critical" from being parsed as an option.
        EXPECT_EQ(arguments, std::string("--app-name=Lumaloop\0--\0", 23) + message + std::string("\0\x01", 2));
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    ::close(pipe[0]);
    ::close(pipe[1]);
}
