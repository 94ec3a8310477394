/*
 * Ties the about page to its view model and loads its markup. A static row pairs the page type
 * with a factory that builds AboutSettingsViewModel over the settings it receives, and Connect
 * hooks up the back arrow.
 */
#include "app/settings_ui/AboutSettings.h"

#include "app/settings_ui/AboutSettingsViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

namespace {
const NavigationTable::Row row { Platform::UI::PageType::Of<AboutSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ViewModel::AboutSettingsViewModel>(settings);
    } };
} // namespace

AboutSettings::AboutSettings()
{
    InitializeComponent();
}

void AboutSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a nested call during LoadComponent returns at once.
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/AboutSettings.qml");
}

void AboutSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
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
