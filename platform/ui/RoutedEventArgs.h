#pragma once

namespace Platform::UI {

// The arguments of an element's events. Pointer events carry where the pointer was, in the element's own
// coordinates.
struct RoutedEventArgs { };

struct PointerRoutedEventArgs : RoutedEventArgs {
    double x = 0;
    double y = 0;
};

} // namespace Platform::UI
