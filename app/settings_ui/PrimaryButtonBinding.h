#pragma once

#include "platform/ui/dialogs/ContentDialog.h"

#include <string>

namespace Lumaloop::View {

// Binds a content dialog's primary button to its data context by property name, as markup binds a
// button: the button's text from a text property (none: the dialog keeps its own) and, when pressed, the
// command of a command property (a std::shared_ptr<Platform::UI::Controls::ICommand>) is executed. A data
// context without the property leaves the button as it is and runs nothing. UI thread.
class PrimaryButtonBinding {
public:
    PrimaryButtonBinding() = delete;

    static void Bind(Platform::UI::ContentDialog& dialog, std::string textProperty, std::string commandProperty);
};

} // namespace Lumaloop::View
