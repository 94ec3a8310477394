#include "logging/ToastMessage.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Utility {

void ToastMessage::ShowToastMessage(const std::string& message)
{
    try {
        // notify-send can wait on the session bus, so it runs and is reaped on a thread of its own. No shell:
        // the message is one argument, after "--" so that it can never be read as an option.
        std::thread([message] {
            char program[] = "notify-send";
            char appName[] = "--app-name=Lumaloop";
            char endOfOptions[] = "--";
            std::string text = message;
            char* argv[] = { program, appName, endOfOptions, text.data(), nullptr };
            pid_t child = 0;
            if (::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
                return;
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        }).detach();
    } catch (...) {
        // No thread, no toast.
    }
}

} // namespace Utility
