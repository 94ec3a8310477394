#pragma once

#include "platform/ui/UIElement.h"

#include <any>
#include <cstddef>

namespace Platform::UI {

struct ItemClickEventArgs : RoutedEventArgs {
    // The item of the list's bound collection that was clicked, as the collection holds it.
    std::any ClickedItem;
    std::size_t Index = 0;
};

// A list of items bound to a collection; ItemClick is raised when the user clicks one.
class ListViewBase : public UIElement {
public:
    Event<UIElement&, const ItemClickEventArgs&> ItemClick;
};

} // namespace Platform::UI
