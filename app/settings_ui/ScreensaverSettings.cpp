/*
 * Loads the screensaver page's markup and supplies the factory for its view model, which works on
 * the settings object it is given. Connect hooks up the back arrow and keeps two further elements
 * in public fields, which stay null until their ids arrive.
 */
#include "app/settings_ui/ScreensaverSettings.h"

#include "app/settings_ui/ScreensaverViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

namespace {
const NavigationTable::Row row { Platform::UI::PageType::Of<ScreensaverSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ViewModel::ScreensaverViewModel>(settings);
    } };
} // namespace

ScreensaverSettings::ScreensaverSettings()
{
    InitializeComponent();
}

void ScreensaverSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Marked before loading, so a repeated call during the load does not start a second one.
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/ScreensaverSettings.qml");
}

void ScreensaverSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        ConnectBackArrow(target);
        break;
    case 2:
        EnableScreensaver = target;
        break;
    case 3:
        screensaverTimeout = target;
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

} // namespace Lumaloop::View
