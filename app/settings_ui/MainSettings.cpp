/*
 * Loads the settings menu page and hooks up its back arrow and its list. Clicks on an entry go to
 * ListView_ItemClick, which this class inherits rather than defines, so a change to that handler
 * can affect other pages as well.
 */
#include "app/settings_ui/MainSettings.h"

#include "app/settings_ui/MainSettingsViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

namespace {
const NavigationTable::Row row { Platform::UI::PageType::Of<MainSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ViewModel::MainSettingsViewModel>(settings);
    } };
} // namespace

MainSettings::MainSettings()
{
    InitializeComponent();
}

void MainSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/MainSettings.qml");
}

void MainSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        ConnectBackArrow(target);
        break;
    case 2:
        SettingsListView = std::dynamic_pointer_cast<Platform::UI::ListViewBase>(target);
        if (SettingsListView) {
            SettingsListView->ItemClick +=
                [this](Platform::UI::UIElement& sender, const Platform::UI::ItemClickEventArgs& e) {
                    ListView_ItemClick(sender, e);
                };
        }
        break;
    default:
        break;
    }
    // Connecting also marks the content as loaded, whatever the id, so a later InitializeComponent
    // on a page that is already connected does not load the QML again.
    _contentLoaded = true;
}

} // namespace Lumaloop::View
