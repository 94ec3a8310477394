#pragma once

#include "platform/ui/IComponentConnector.h"
#include "platform/ui/dialogs/ContentDialog.h"

namespace Lumaloop::View {

// The change-password dialog: old password, new password and its confirmation, bound to its view model; its primary
// button runs the view model's ChangePasswordClick. Create with std::make_shared; UI thread.
class ChangePasswordDialog final : public Platform::UI::ContentDialog, public Platform::UI::IComponentConnector {
public:
    ChangePasswordDialog();

    // Loads "qrc:/View/ChangePasswordDialog.qml" the first time it is called.
    void InitializeComponent();
    // 1, 2, 3: the old-password, new-password and confirmation boxes.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

    Platform::UI::UIElementPtr oldPassword;
    Platform::UI::UIElementPtr newPassword;
    Platform::UI::UIElementPtr confirmation;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
