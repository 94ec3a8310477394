/*
 * Passes clicks on the import/export list to the page's view model. The row below pairs the page
 * type with a factory that makes this view model from the settings it is given. Connect hooks up
 * the list, and each later click is resolved through the tag of the clicked panel.
 */
#include "app/settings_ui/ImportExportSettings.h"

#include "app/settings_ui/ImportExportSettingsViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/Panel.h"

namespace Lumaloop::View {

using ViewModel::ImportExportSettingsViewModel;

namespace {
// Built during static initialization and not named again here: its effect lies in its
// construction, so removing it would remove the pairing of page and view model.
const NavigationTable::Row row { Platform::UI::PageType::Of<ImportExportSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ImportExportSettingsViewModel>(settings);
    } };
} // namespace

ImportExportSettings::ImportExportSettings()
{
    InitializeComponent();
}

void ImportExportSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/ImportExportSettings.qml");
}

void ImportExportSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        ConnectBackArrow(target);
        break;
    case 2:
        // The cast gives null for a target that is no list, and the click handler is then left
        // out.
        ImportExportListView = std::dynamic_pointer_cast<Platform::UI::ListViewBase>(target);
        if (ImportExportListView) {
            ImportExportListView->ItemClick +=
                [this](Platform::UI::UIElement& sender, const Platform::UI::ItemClickEventArgs& e) {
                    ImportExportListView_ItemClick(sender, e);
                };
        }
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

void ImportExportSettings::ImportExportListView_ItemClick(
    Platform::UI::UIElement&, const Platform::UI::ItemClickEventArgs& e)
{
    // The pointer form of any_cast gives null instead of throwing when the item holds something
    // other than a Panel, so the check below covers that case too. The order of that check
    // matters: each test guards the dereference in the next.
    const auto* panel = std::any_cast<Platform::UI::Controls::Panel>(&e.ClickedItem);
    auto viewModel = std::dynamic_pointer_cast<ImportExportSettingsViewModel>(DataContext());
    if (!panel || !panel->Tag || panel->Tag->empty() || !viewModel)
        return;
    const std::string& tag = *panel->Tag;
    if (tag == "Import")
        viewModel->ImportSettingsFromFile();
    else if (tag == "Export")
        viewModel->ExportSettingsToFile();
    else if (tag == "Reset")
        viewModel->ResetSettings();
}

} // namespace Lumaloop::View
