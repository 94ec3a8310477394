#pragma once

#include "platform/testing/services/FixedDeviceFamily.h"
#include "platform/testing/services/ScriptedBackgroundTaskBroker.h"
#include "platform/testing/services/ScriptedLauncher.h"
#include "platform/testing/services/ScriptedTransferService.h"
#include "platform/testing/services/ScriptedYouTubeResolver.h"

namespace Platform::Testing {

// The platform services of a test, installed in PlatformServices for the object's lifetime. Create it
// after the TestPlatform (the doubles answer on its I/O executor) and let it go before.
class TestServices {
public:
    TestServices();
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    ScriptedTransferService transfers;
    ScriptedYouTubeResolver youTube;
    ScriptedBackgroundTaskBroker backgroundTasks;
    ScriptedLauncher launcher;
    FixedDeviceFamily deviceFamily;
};

} // namespace Platform::Testing
