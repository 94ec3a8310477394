#pragma once

#include "platform/system/UriLauncher.h"

#include <string>

namespace Platform::Linux {

// Opens URIs with xdg-open, found on PATH and run without a shell on a thread of its own; the launch
// succeeded when it exits with status 0. Its output is discarded, and it is never killed: where it runs
// the handler itself, it lasts as long as the handler.
class XdgOpenLauncher final : public System::UriLauncher {
public:
    struct Options {
        std::string program = "xdg-open";
    };

    XdgOpenLauncher();
    explicit XdgOpenLauncher(Options options);

    Task<bool> LaunchUriAsync(Uri uri) override;

private:
    Options options_;
};

} // namespace Platform::Linux
