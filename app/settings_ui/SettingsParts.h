#pragma once

#include "app/model/SettingsModel.h"

#include <memory>

namespace Lumaloop::ViewModel {

// The parts of the live settings object that the settings screens edit. A document may leave a part out
// (a nil element): the part is then put in place with its defaults, so editing it never fails and the
// edit is kept. UI thread only, like the settings object.
class SettingsParts {
public:
    SettingsParts() = delete;

    static Model::LumaloopSettingsModel& App(Model::SettingsModel& settings);
    static Model::MediaSettingsModel& Media(Model::SettingsModel& settings);
    static Model::ScreensaverModel& Screensaver(Model::SettingsModel& settings);
    static Model::WinLogonModel& WinLogon(Model::SettingsModel& settings);
    static Model::PasswordSettingsModel& Password(Model::SettingsModel& settings);
    static Model::PlaylistSettingsModel& Playlists(Model::SettingsModel& settings);
    static Model::ImportExportSettingsModel& ImportExport(Model::SettingsModel& settings);
};

} // namespace Lumaloop::ViewModel
