#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/ui/Visibility.h"

#include <memory>

namespace Lumaloop::ViewModel {

// The product settings page: which entries the device offers (the screensaver and Windows-logon entries
// only on desktops and tablets, decided once at construction) and the change-password dialog. UI thread.
class LumaloopSettingsViewModel : public ViewModelBase {
public:
    explicit LumaloopSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    Platform::UI::Visibility ScreensaverSettingsVisibility() const noexcept { return screensaverSettingsVisibility; }
    void ScreensaverSettingsVisibility(Platform::UI::Visibility visibility);
    Platform::UI::Visibility WindowsLogonSettingsVisibility() const noexcept { return windowsLogonSettingsVisibility; }
    void WindowsLogonSettingsVisibility(Platform::UI::Visibility visibility);

    // Opens a new change-password dialog over the live settings; returns without waiting for it.
    void ChangePassword();
    void ChangePasswordClick() { ChangePassword(); }

private:
    Platform::UI::Visibility screensaverSettingsVisibility = Platform::UI::Visibility::Collapsed;
    Platform::UI::Visibility windowsLogonSettingsVisibility = Platform::UI::Visibility::Collapsed;
};

} // namespace Lumaloop::ViewModel
