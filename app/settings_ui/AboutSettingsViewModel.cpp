/*
 * Supplies the version text for the about page: CurrentVersion gathers four numbers from build
 * macros, Format joins them with dots, and LumaloopVersion exposes the result as a read-only
 * property.
 */
#include "app/settings_ui/AboutSettingsViewModel.h"

namespace Lumaloop::ViewModel {

AboutSettingsViewModel::AboutSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& AboutSettingsViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<AboutSettingsViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadOnly<std::string>("LumaloopVersion", &AboutSettingsViewModel::LumaloopVersion),
    };
    return table;
}

std::string AboutSettingsViewModel::LumaloopVersion() const
{
    return Format(CurrentVersion());
}

AboutSettingsViewModel::PackageVersion AboutSettingsViewModel::CurrentVersion()
{
    // The braces refuse narrowing, so a constant above 65535 does not compile.
    return { LUMALOOP_VERSION_MAJOR, LUMALOOP_VERSION_MINOR, LUMALOOP_VERSION_PATCH, LUMALOOP_VERSION_TWEAK };
}

std::string AboutSettingsViewModel::Format(const PackageVersion& version)
{
    return std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." + std::to_string(version.Build)
        + "." + std::to_string(version.Revision);
}

} // namespace Lumaloop::ViewModel
