#include "platform/linux/services/XdgOpenLauncher.h"

#include "platform/linux/services/ChildProcess.h"
#include "platform/linux/services/DedicatedThread.h"

namespace Platform::Linux {

XdgOpenLauncher::XdgOpenLauncher()
    : XdgOpenLauncher(Options {})
{
}

XdgOpenLauncher::XdgOpenLauncher(Options options)
    : options_(std::move(options))
{
}

Task<bool> XdgOpenLauncher::LaunchUriAsync(Uri uri)
{
    // An absolute URI starts with its scheme's letter, so xdg-open never reads it as an option.
    return DedicatedThread::Run<bool>([program = options_.program, text = uri.AbsoluteUri()] {
        return ChildProcess::Run({ program, text }, ChildProcess::Capture::None, std::nullopt).Succeeded();
    });
}

} // namespace Platform::Linux
