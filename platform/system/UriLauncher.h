#pragma once

#include "platform/Task.h"
#include "platform/network/Uri.h"

namespace Platform::System {

// What opens a URI with the program registered for its scheme (xdg-open on Linux, a scripted double in
// tests); installed through PlatformServices, used by Launcher.
class UriLauncher {
public:
    virtual ~UriLauncher() = default;

    virtual Task<bool> LaunchUriAsync(Uri uri) = 0;
};

} // namespace Platform::System
