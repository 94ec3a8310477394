/*
 * Records a launch request, then delivers the scripted answer from the I/O executor.
 */
#include "platform/testing/services/ScriptedLauncher.h"

#include "platform/Runtime.h"

namespace Platform::Testing {

Task<bool> ScriptedLauncher::LaunchUriAsync(Uri uri)
{
    launchedUris_.push_back(uri.AbsoluteUri());
    bool launched = launched_;
    // Copied rather than taken, so later launches fail too until SetResult clears it.
    std::exception_ptr failure = failure_;
    co_await ResumeOn(Runtime::Io());
    if (failure)
        std::rethrow_exception(failure);
    co_return launched;
}

} // namespace Platform::Testing
