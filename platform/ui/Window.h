#pragma once

#include "platform/Event.h"
#include "platform/ui/Frame.h"

#include <memory>

namespace Platform::UI {

// The app's one window. The host shows Content and brings the window to the front on Activate. Use from
// the UI thread.
class Window {
public:
    // The host's window; throws InvalidOperationException when no host runs.
    static Window& Current();

    const std::shared_ptr<Frame>& Content() const noexcept { return content_; }
    void Content(std::shared_ptr<Frame> content)
    {
        content_ = std::move(content);
        ContentChanged(*this);
    }

    void Activate() { Activated(*this); }

    Event<Window&> ContentChanged;
    Event<Window&> Activated;

private:
    std::shared_ptr<Frame> content_;
};

} // namespace Platform::UI
