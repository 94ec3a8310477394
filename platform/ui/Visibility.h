#pragma once

namespace Platform::UI {

// Whether an element takes part in layout and is drawn. QML sees Visible as true and Collapsed as false.
enum class Visibility { Visible, Collapsed };

} // namespace Platform::UI
