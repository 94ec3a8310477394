/*
 * Registers the logon page's view model with the NavigationTable and loads the page's markup. The
 * row is added during static initialisation; a later navigation to the page uses it to create a
 * view model over the settings object it receives. Connect gives the back arrow the
 * save-and-return behaviour of BasePage.
 */
#include "app/settings_ui/WinLogon.h"

#include "app/settings_ui/WinLogonViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

namespace {
const NavigationTable::Row row { Platform::UI::PageType::Of<WinLogon>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ViewModel::WinLogonViewModel>(settings);
    } };
} // namespace

WinLogon::WinLogon()
{
    InitializeComponent();
}

void WinLogon::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so that a nested call returns at once.
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/WinLogon.qml");
}

void WinLogon::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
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
