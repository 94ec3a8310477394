#pragma once

#include "platform/ui/IComponentConnector.h"
#include "platform/ui/RoutedEventArgs.h"
#include "platform/ui/dialogs/ContentDialog.h"
#include "platform/ui/dialogs/PasswordBox.h"

#include <memory>

namespace Lumaloop::View {

// The password prompt in front of the settings screens: a password box bound two-way to the data
// context's Password (a PasswordDialogViewModel), an "OK" primary button that checks it, and a "Cancel"
// button. Create with std::make_shared, set the data context, then ShowAsync. UI thread only.
class PasswordDialog final : public Platform::UI::ContentDialog, public Platform::UI::IComponentConnector {
public:
    PasswordDialog();

    void InitializeComponent();
    // 1: the dialog itself (PrimaryButtonClick); 2: the password box (PasswordChanged).
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

    void ContentDialog_OkButtonClick(
        Platform::UI::ContentDialog& sender, Platform::UI::ContentDialogButtonClickEventArgs& args);
    void PasswordBox_PasswordChanged(Platform::UI::UIElement& sender, const Platform::UI::RoutedEventArgs& e);
    void CloseDialog();

    // The markup's password box; null until connected.
    std::shared_ptr<Platform::UI::PasswordBox> PasswordBox;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
