#pragma once

#include "platform/ui/FrameworkElement.h"
#include "platform/ui/NavigationEventArgs.h"

#include <memory>

namespace Platform::UI {

class Frame;

// A screen shown by a frame. The frame creates the page for every navigation to it, back navigations
// included, and tells it through OnNavigatedTo. Use from the UI thread.
class Page : public FrameworkElement {
public:
    // The frame that shows the page; null before its first navigation and once the frame is gone.
    std::shared_ptr<UI::Frame> Frame() const noexcept { return frame_.lock(); }

protected:
    virtual void OnNavigatedTo(const NavigationEventArgs&) { }

private:
    friend class UI::Frame;
    std::weak_ptr<UI::Frame> frame_;
};

} // namespace Platform::UI
