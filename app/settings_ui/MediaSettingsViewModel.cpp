/*
 * Exposes two switches of the live media settings as named, bindable properties. Neither value is
 * cached here: getters and setters go through SettingsParts::Media on each call, so a setter
 * changes the settings object itself and then announces the property by name.
 */
#include "app/settings_ui/MediaSettingsViewModel.h"

#include "app/settings_ui/SettingsParts.h"

namespace Lumaloop::ViewModel {

MediaSettingsViewModel::MediaSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& MediaSettingsViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<MediaSettingsViewModel>;
    // Built once at the first call and shared by all instances, since it refers to member
    // functions and not to an object. The names must match the strings given to OnPropertyChanged.
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<bool>("EnableMediaControl", &MediaSettingsViewModel::EnableMediaControl,
            &MediaSettingsViewModel::EnableMediaControl),
        P::ReadWrite<bool>(
            "EnableFullScreen", &MediaSettingsViewModel::EnableFullScreen, &MediaSettingsViewModel::EnableFullScreen),
    };
    return table;
}

bool MediaSettingsViewModel::EnableMediaControl() const
{
    return SettingsParts::Media(*baseModel).MediaControlEnabled;
}

void MediaSettingsViewModel::EnableMediaControl(bool enabled)
{
    // Stored before the notification, so a listener that reads the property back gets the new
    // value.
    SettingsParts::Media(*baseModel).MediaControlEnabled = enabled;
    OnPropertyChanged("EnableMediaControl");
}

bool MediaSettingsViewModel::EnableFullScreen() const
{
    return SettingsParts::Media(*baseModel).FullScreenEnabled;
}

void MediaSettingsViewModel::EnableFullScreen(bool enabled)
{
    SettingsParts::Media(*baseModel).FullScreenEnabled = enabled;
    OnPropertyChanged("EnableFullScreen");
}

} // namespace Lumaloop::ViewModel
