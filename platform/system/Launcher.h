#pragma once

#include "platform/Task.h"
#include "platform/network/Uri.h"

namespace Platform::System {

class Launcher {
public:
    Launcher() = delete;

    // Opens the URI with the program registered for its scheme; completes with true when the launch is
    // reported done, false when it is not (no handler, the handler failed). The awaiter resumes on its own
    // context. On Linux it is xdg-open's exit status: where xdg-open runs the handler itself (no desktop
    // environment), that status, and so the completion, comes when the handler exits.
    static Task<bool> LaunchUriAsync(const Uri& uri);
};

} // namespace Platform::System
