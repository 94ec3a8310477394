/*
 * Sets up the URL dialog: the constructor fixes the title and cancel text, binds the primary
 * button to the data context by property name, then loads the markup. Connect keeps the element
 * with id 1.
 */
#include "app/settings_ui/AddUrlDialog.h"

#include "app/settings_ui/PrimaryButtonBinding.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

AddUrlDialog::AddUrlDialog()
{
    Title("Video URL");
    CloseButtonText("Cancel");
    // Both names must match entries in the view model's property table, as they do in
    // AddUrlDialogViewModel.
    PrimaryButtonBinding::Bind(*this, "PrimaryButtonText", "AddUrlClick");
    InitializeComponent();
}

void AddUrlDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/AddUrlDialog.qml");
}

void AddUrlDialog::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        UrlTextBlock = target;
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

std::shared_ptr<Platform::UI::IComponentConnector> AddUrlDialog::GetBindingConnector(
    int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

} // namespace Lumaloop::View
