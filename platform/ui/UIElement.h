#pragma once

#include <memory>

namespace Platform::UI {

// A named element of a view's markup, as the view's Connect receives it. Element kinds with behaviour of
// their own (buttons, lists, the media player element) are contracts deriving from this; a view takes the
// kind it expects with std::dynamic_pointer_cast.
class UIElement : public std::enable_shared_from_this<UIElement> {
public:
    virtual ~UIElement() = default;
};

using UIElementPtr = std::shared_ptr<UIElement>;

} // namespace Platform::UI
