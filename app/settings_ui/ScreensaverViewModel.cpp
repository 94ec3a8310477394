/*
 * Serves the screensaver switch and timeout straight from the live settings, with no copies held
 * here. Whether the timeout input is enabled is derived from the switch and has no storage of its
 * own, so changing the switch has to announce both names.
 */
#include "app/settings_ui/ScreensaverViewModel.h"

#include "app/settings_ui/SettingsParts.h"

namespace Lumaloop::ViewModel {

ScreensaverViewModel::ScreensaverViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& ScreensaverViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<ScreensaverViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<bool>(
            "ScreensaverStatus", &ScreensaverViewModel::ScreensaverStatus, &ScreensaverViewModel::ScreensaverStatus),
        P::ReadWrite<std::int32_t>(
            "ScreensaverTimeout", &ScreensaverViewModel::ScreensaverTimeout, &ScreensaverViewModel::ScreensaverTimeout),
        P::ReadWrite<bool>("ScreensaverTimeoutEnabled", &ScreensaverViewModel::ScreensaverTimeoutEnabled,
            &ScreensaverViewModel::ScreensaverTimeoutEnabled),
    };
    return table;
}

bool ScreensaverViewModel::ScreensaverStatus() const
{
    return SettingsParts::Screensaver(*baseModel).EnableScreensaver;
}

void ScreensaverViewModel::ScreensaverStatus(bool enabled)
{
    SettingsParts::Screensaver(*baseModel).EnableScreensaver = enabled;
    OnPropertyChanged("ScreensaverStatus");
    // ScreensaverTimeoutEnabled returns ScreensaverStatus, so its value changed as well; without
    // this call a bound timeout input would keep its old enabled state.
    OnPropertyChanged("ScreensaverTimeoutEnabled");
}

std::int32_t ScreensaverViewModel::ScreensaverTimeout() const
{
    return SettingsParts::Screensaver(*baseModel).ScreensaverTimeout;
}

void ScreensaverViewModel::ScreensaverTimeout(std::int32_t timeout)
{
    SettingsParts::Screensaver(*baseModel).ScreensaverTimeout = timeout;
    OnPropertyChanged("ScreensaverTimeout");
}

void ScreensaverViewModel::ScreensaverTimeoutEnabled(bool)
{
    // The argument is dropped because the state follows the switch; the notification lets a
    // binding read the actual value back.
    OnPropertyChanged("ScreensaverTimeoutEnabled");
}

} // namespace Lumaloop::ViewModel
