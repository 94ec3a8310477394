/*
 * Starts the companion program through its URI scheme and hands the launch task to the caller
 * unawaited.
 */
#include "app/player/CompanionProgram.h"

#include "platform/network/Uri.h"
#include "platform/system/Launcher.h"

namespace Lumaloop::Common::Utils {

Platform::Task<bool> StartLumaloopScreensaver()
{
    return Platform::System::Launcher::LaunchUriAsync(Platform::Uri("Lumaloop.Wpf.Protocol://"));
}

} // namespace Lumaloop::Common::Utils
