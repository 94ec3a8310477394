/*
 * Sets up the change-password dialog: fixed title and button texts, the primary button bound to
 * the view model's command, then the markup. Connect stores the three password boxes by id.
 */
#include "app/settings_ui/ChangePasswordDialog.h"

#include "app/settings_ui/PrimaryButtonBinding.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

ChangePasswordDialog::ChangePasswordDialog()
{
    Title("Change Password");
    PrimaryButtonText("Change");
    CloseButtonText("Cancel");
    // The command name must match the entry in ChangePasswordDialogViewModel's property table.
    PrimaryButtonBinding::Bind(*this, "", "ChangePasswordClick");
    InitializeComponent();
}

void ChangePasswordDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/ChangePasswordDialog.qml");
}

void ChangePasswordDialog::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        oldPassword = target;
        break;
    case 2:
        newPassword = target;
        break;
    case 3:
        confirmation = target;
        break;
    default:
        break;
    }
    // Even an unknown id marks the content as loaded, after which InitializeComponent does
    // nothing.
    _contentLoaded = true;
}

std::shared_ptr<Platform::UI::IComponentConnector> ChangePasswordDialog::GetBindingConnector(
    int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

} // namespace Lumaloop::View
