#pragma once

#include "platform/system/UriLauncher.h"

#include <exception>
#include <string>
#include <vector>

namespace Platform::Testing {

// Launches nothing: records each URI (its AbsoluteUri) and answers as scripted (true unless set, or a
// failure) on the I/O executor (hold platform.io to keep the answer pending). Use on the test thread.
class ScriptedLauncher final : public System::UriLauncher {
public:
    void SetResult(bool launched) noexcept
    {
        launched_ = launched;
        failure_ = nullptr;
    }
    // Every launch from now on fails with this.
    void SetFailure(std::exception_ptr error) { failure_ = std::move(error); }

    const std::vector<std::string>& Launched() const noexcept { return launchedUris_; }

    Task<bool> LaunchUriAsync(Uri uri) override;

private:
    bool launched_ = true;
    std::exception_ptr failure_;
    std::vector<std::string> launchedUris_;
};

} // namespace Platform::Testing
