/*
 * Supplies the entries of the settings menu, each made of a name, an icon code and the type of the
 * page it leads to. The list belongs to the process and not to an instance, and the property table
 * offers it for binding.
 */
#include "app/settings_ui/MainSettingsViewModel.h"

#include "app/settings_ui/AboutSettings.h"
#include "app/settings_ui/ImportExportSettings.h"
#include "app/settings_ui/LumaloopSettings.h"

namespace Lumaloop::ViewModel {

using Model::SettingsType;
using Platform::UI::PageType;

MainSettingsViewModel::MainSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

std::shared_ptr<Platform::ObservableCollection<SettingsType>> MainSettingsViewModel::ListOfSettings()
{
    // A function-local static is initialized once, on the first call. Every caller receives the
    // same collection, so an entry added through one pointer shows up for all the others.
    static const auto list
        = std::make_shared<Platform::ObservableCollection<SettingsType>>(std::initializer_list<SettingsType> {
            { "Lumaloop Settings", 0xF03D, PageType::Of<View::LumaloopSettings>() },
            { "Import/Export Settings", 0xF0EC, PageType::Of<View::ImportExportSettings>() },
            { "About", 0xF05A, PageType::Of<View::AboutSettings>() },
        });
    return list;
}

const Platform::UI::CustomPropertyTable& MainSettingsViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<MainSettingsViewModel>;
    // Only the name and the icon are listed as bindable fields; the page type stays on the C++
    // side, and a new field needs its own FieldOf entry to be bound.
    static const Platform::UI::CustomPropertyTable table {
        P::List<SettingsType>("ListOfSettings", &MainSettingsViewModel::Entries,
            { Platform::UI::FieldOf<SettingsType>("SettingsName", &SettingsType::SettingsName),
                Platform::UI::FieldOf<SettingsType>("Icon", &SettingsType::Icon) }),
    };
    return table;
}

} // namespace Lumaloop::ViewModel
