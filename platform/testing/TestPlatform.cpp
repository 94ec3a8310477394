/*
 * Installs the test's executors and clock in the runtime and makes the constructing thread the UI
 * thread.
 */
#include "platform/testing/TestPlatform.h"

#include "platform/Runtime.h"

namespace Platform::Testing {

TestPlatform::TestPlatform()
{
    Runtime::Install({ &ui, &pool, &io, &time });
    ui.MakeCurrent();
}

TestPlatform::~TestPlatform()
{
    // The runtime was given the addresses of this object's members, so it is reset before they are
    // destroyed.
    Runtime::Reset();
    ManualExecutor::ClearCurrent();
}

} // namespace Platform::Testing
