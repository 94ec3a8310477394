/*
 * Installs pointers to its own members as the platform services.
 */
#include "platform/testing/services/TestServices.h"

#include "platform/system/PlatformServices.h"

namespace Platform::Testing {

TestServices::TestServices()
{
    PlatformServices::Install({ &transfers, &youTube, &backgroundTasks, &launcher, &deviceFamily });
}

TestServices::~TestServices()
{
    // Runs before the members are destroyed, so the installed pointers do not dangle.
    PlatformServices::Reset();
}

} // namespace Platform::Testing
