/*
 * Installs pointers to its own members in PlatformServices and withdraws them in the destructor
 * body, while those members still exist.
 */
#include "platform/linux/services/LinuxServices.h"

#include "platform/system/PlatformServices.h"

namespace Platform::Linux {

LinuxServices::LinuxServices()
{
    PlatformServices::Install({ &transfers, &youTube, &backgroundTasks, &launcher, &deviceFamily });
}

LinuxServices::~LinuxServices()
{
    PlatformServices::Reset();
}

} // namespace Platform::Linux
