/*
 * Ties the media page to its markup and supplies a factory that makes its view model over the
 * settings object it is given. The constructor loads the markup, and Connect receives elements by
 * id.
 */
#include "app/settings_ui/MediaSettings.h"

#include "app/settings_ui/MediaSettingsViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

namespace {
const NavigationTable::Row row { Platform::UI::PageType::Of<MediaSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ViewModel::MediaSettingsViewModel>(settings);
    } };
} // namespace

MediaSettings::MediaSettings()
{
    InitializeComponent();
}

void MediaSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a nested call made while the markup loads returns at once instead of
    // loading it twice.
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/MediaSettings.qml");
}

void MediaSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        ConnectBackArrow(target);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

} // namespace Lumaloop::View
