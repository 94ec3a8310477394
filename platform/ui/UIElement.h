#pragma once

#include "platform/Event.h"
#include "platform/ui/RoutedEventArgs.h"

#include <memory>

namespace Platform::UI {

// A named element of a view's markup, as the view's Connect receives it. Element kinds with behaviour of
// their own (buttons, lists, the media player element) are contracts deriving from this; a view takes the
// kind it expects with std::dynamic_pointer_cast.
//
// Events are raised on the UI thread with the element as sender. Loaded is raised once the element is
// part of the shown window.
class UIElement : public std::enable_shared_from_this<UIElement> {
public:
    virtual ~UIElement() = default;

    Event<UIElement&, const PointerRoutedEventArgs&> PointerPressed;
    Event<UIElement&, const PointerRoutedEventArgs&> PointerMoved;
    Event<UIElement&, const RoutedEventArgs&> Loaded;
};

using UIElementPtr = std::shared_ptr<UIElement>;

} // namespace Platform::UI
