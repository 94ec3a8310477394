#pragma once

namespace Platform::UI {

// Keeps the display on (no screen saver, no blanking) between RequestActive and RequestRelease; requests
// nest. Use from the UI thread while a host runs.
class DisplayRequest {
public:
    DisplayRequest() = default;
    DisplayRequest(const DisplayRequest&) = delete;
    DisplayRequest& operator=(const DisplayRequest&) = delete;

    void RequestActive();
    // Throws InvalidOperationException when no request is active.
    void RequestRelease();

private:
    int active_ = 0;
};

} // namespace Platform::UI
