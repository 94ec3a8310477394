/*
 * Decides which entries of the product settings page are shown and opens the change-password
 * dialog. Both visibilities start as Collapsed, and the constructor makes them Visible for the
 * Desktop device type only. Their setters store the value before raising the change, so a listener
 * that reads the property back gets the new one.
 */
#include "app/settings_ui/LumaloopSettingsViewModel.h"

#include "app/player/DeviceType.h"
#include "app/settings_ui/ChangePasswordDialog.h"
#include "app/settings_ui/ChangePasswordDialogViewModel.h"

namespace Lumaloop::ViewModel {

using Platform::UI::Visibility;

LumaloopSettingsViewModel::LumaloopSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
    if (Common::Utils::GetDeviceType() == Common::Utils::DeviceType::Desktop) {
        // No view can be bound during construction, so these two calls in effect just set the
        // starting values.
        WindowsLogonSettingsVisibility(Visibility::Visible);
        ScreensaverSettingsVisibility(Visibility::Visible);
    }
}

const Platform::UI::CustomPropertyTable& LumaloopSettingsViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<LumaloopSettingsViewModel>;
    // One table serves all instances: it holds pointers to members, not values, so nothing in it
    // belongs to a single view model.
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<Visibility>("ScreensaverSettingsVisibility",
            &LumaloopSettingsViewModel::ScreensaverSettingsVisibility,
            &LumaloopSettingsViewModel::ScreensaverSettingsVisibility),
        P::ReadWrite<Visibility>("WindowsLogonSettingsVisibility",
            &LumaloopSettingsViewModel::WindowsLogonSettingsVisibility,
            &LumaloopSettingsViewModel::WindowsLogonSettingsVisibility),
    };
    return table;
}

void LumaloopSettingsViewModel::ScreensaverSettingsVisibility(Visibility visibility)
{
    screensaverSettingsVisibility = visibility;
    OnPropertyChanged("ScreensaverSettingsVisibility");
}

void LumaloopSettingsViewModel::WindowsLogonSettingsVisibility(Visibility visibility)
{
    windowsLogonSettingsVisibility = visibility;
    OnPropertyChanged("WindowsLogonSettingsVisibility");
}

// The dialog keeps itself alive while it is shown (the presenter holds it); nobody waits for it.
void LumaloopSettingsViewModel::ChangePassword()
{
    auto dialog = std::make_shared<View::ChangePasswordDialog>();
    // Each opening gets a new view model, so password texts left from an earlier opening do not
    // reappear. It is set before ShowAsync so that the dialog has its data when it appears.
    dialog->DataContext(std::make_shared<ChangePasswordDialogViewModel>(baseModel));
    (void)dialog->ShowAsync();
}

} // namespace Lumaloop::ViewModel
