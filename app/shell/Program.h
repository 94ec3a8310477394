#pragma once

namespace Lumaloop {

// The process entry.
class Program {
public:
    Program() = delete;

    // Points unhandled failures at the log, runs the app until it ends, and waits for the log to be
    // written. The command line goes to the platform, which makes it the activation.
    static int Main(int argc, char** argv);
};

} // namespace Lumaloop
