/*
 * Hands out references into the settings tree and creates missing parts on the way down. Parts
 * below the app settings go through App first, so both levels exist before the reference is taken;
 * the import and export part hangs directly on the root.
 */
#include "app/settings_ui/SettingsParts.h"

namespace Lumaloop::ViewModel {

namespace {
// Takes the owner's pointer by reference so that a new part is stored in the tree; with a copy,
// edits to it would be lost.
template <typename T> T& Ensure(std::shared_ptr<T>& part)
{
    if (!part)
        part = std::make_shared<T>();
    return *part;
}
} // namespace

Model::LumaloopSettingsModel& SettingsParts::App(Model::SettingsModel& settings)
{
    return Ensure(settings.lumaloopSettingsmodel);
}

Model::MediaSettingsModel& SettingsParts::Media(Model::SettingsModel& settings)
{
    return Ensure(App(settings).mediaSettings);
}

Model::ScreensaverModel& SettingsParts::Screensaver(Model::SettingsModel& settings)
{
    return Ensure(App(settings).screensaverModel);
}

Model::WinLogonModel& SettingsParts::WinLogon(Model::SettingsModel& settings)
{
    return Ensure(App(settings).winLogonModel);
}

Model::PasswordSettingsModel& SettingsParts::Password(Model::SettingsModel& settings)
{
    return Ensure(App(settings).passwordSettingsmodel);
}

Model::PlaylistSettingsModel& SettingsParts::Playlists(Model::SettingsModel& settings)
{
    auto& playlists = Ensure(App(settings).playlists);
    // The collection is a second pointer that can be null inside the part, so it needs its own
    // check.
    if (!playlists.Playlist)
        playlists.Playlist = std::make_shared<Model::PlaylistCollection>();
    return playlists;
}

Model::ImportExportSettingsModel& SettingsParts::ImportExport(Model::SettingsModel& settings)
{
    return Ensure(settings.importExportSettingsModel);
}

} // namespace Lumaloop::ViewModel
