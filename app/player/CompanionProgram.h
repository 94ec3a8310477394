#pragma once

#include "platform/Task.h"

namespace Lumaloop::Common::Utils {

// Launches the companion desktop program ("Lumaloop.Wpf.Protocol://"); true when the launch was reported
// done. A failure reaches the awaiter.
Platform::Task<bool> StartLumaloopScreensaver();

} // namespace Lumaloop::Common::Utils
