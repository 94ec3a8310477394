/*
 * Passes the URI to the installed launcher and returns its task; without one, the call itself
 * throws.
 */
#include "platform/system/Launcher.h"

#include "platform/system/PlatformServices.h"
#include "platform/system/UriLauncher.h"

namespace Platform::System {

Task<bool> Launcher::LaunchUriAsync(const Uri& uri)
{
    return PlatformServices::Launcher().LaunchUriAsync(uri);
}

} // namespace Platform::System
