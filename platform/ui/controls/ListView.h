#pragma once

#include "platform/ui/ListViewBase.h"

#include <any>

namespace Platform::UI::Controls {

struct SelectionChangedEventArgs : RoutedEventArgs { };

// A list whose current (selected) entry the view can clear, and whose rows may carry a menu. ItemClick gives the bound
// collection's item, or a Panel for entries written in the markup. SelectionChanged is raised on the UI thread whenever
// the selected entry changes, also when it is cleared.
class ListView : public ListViewBase {
public:
    // Nothing (an empty value) leaves no entry selected; the one value the lists of this app set.
    virtual void SelectedValue(const std::any& value) = 0;
    virtual bool HasSelection() const = 0;
    // The item of the entry whose row menu (flyout) was last opened, by right-tap or press-and-hold, as
    // ItemClick would give it; empty when none was.
    virtual std::any ContextItem() const = 0;

    Event<UIElement&, const SelectionChangedEventArgs&> SelectionChanged;
};

} // namespace Platform::UI::Controls
