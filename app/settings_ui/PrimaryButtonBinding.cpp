/*
 * Looks up properties of a dialog's data context by name at the moment they are needed. The button
 * text is read when the data context changes, not when the property alone changes. The command is
 * read afresh at each press, so a replaced data context or command takes effect without binding
 * again.
 */
#include "app/settings_ui/PrimaryButtonBinding.h"

#include "platform/ui/controls/ICommand.h"

#include <memory>

namespace Lumaloop::View {

namespace {
Platform::UI::Value Read(const Platform::UI::FrameworkElement& element, const std::string& name)
{
    const auto& source = element.DataContext();
    if (!source || name.empty())
        return {};
    for (const auto& property : source->GetCustomProperties()) {
        if (property.Name == name)
            return property.GetValue(*source);
    }
    return {};
}
} // namespace

// The handlers are the dialog's own events and capture only the names: they cannot outlive the dialog.
void PrimaryButtonBinding::Bind(
    Platform::UI::ContentDialog& dialog, std::string textProperty, std::string commandProperty)
{
    dialog.DataContextChanged += [textProperty](Platform::UI::FrameworkElement& element) {
        auto text = Read(element, textProperty);
        if (auto* value = std::get_if<std::string>(&text))
            static_cast<Platform::UI::ContentDialog&>(element).PrimaryButtonText(*value);
    };
    dialog.PrimaryButtonClick += [commandProperty](Platform::UI::ContentDialog& sender,
                                     Platform::UI::ContentDialogButtonClickEventArgs&) {
        auto value = Read(sender, commandProperty);
        auto* any = std::get_if<std::any>(&value);
        if (!any)
            return;
        // The cast needs exactly a shared_ptr to ICommand; one to a derived command class gives
        // null. The pointer inside can be null too, hence the second test.
        if (auto* command = std::any_cast<std::shared_ptr<Platform::UI::Controls::ICommand>>(any); command && *command)
            (*command)->Execute();
    };
}

} // namespace Lumaloop::View
