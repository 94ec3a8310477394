#pragma once

#include "platform/Clock.h"
#include "platform/Executor.h"

namespace Platform {

// The process's executors and clock. Production installs the Qt dispatcher as the UI executor; tests
// install virtual-time executors. Until something is installed, pool and I/O are real thread pools, the
// clock is the system's, and there is no UI executor.
class Runtime {
public:
    struct Services {
        Executor* ui = nullptr;
        Executor* pool = nullptr;
        Executor* io = nullptr;
        Platform::Clock* clock = nullptr;
    };

    // Services left null keep the defaults. Install before starting work that uses them; the caller keeps
    // the objects alive until Reset.
    static void Install(const Services& services);
    static void Reset();

    // Throws when no UI executor is installed.
    static Executor& Ui();
    static Executor* UiOrNull();
    static Executor& Pool();
    static Executor& Io();
    static Platform::Clock& Clock();
};

} // namespace Platform
