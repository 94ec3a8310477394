/*
 * Links the two inputs of the export dialog to its view model: a press on the glyph opens the
 * picker, the primary button starts the export. Both handlers look up DataContext at the moment of
 * the click, so the view model may be set after construction, and a missing or different context
 * makes them do nothing.
 */
#include "app/settings_ui/ExportSettingsToFileDialog.h"

#include "app/settings_ui/ExportSettingsToFileDialogViewModel.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

ExportSettingsToFileDialog::ExportSettingsToFileDialog()
{
    Title("Export Settings");
    PrimaryButtonText("Export");
    CloseButtonText("Cancel");
    PrimaryButtonClick += [this](Platform::UI::ContentDialog& sender,
                              Platform::UI::ContentDialogButtonClickEventArgs& args) { Export_Click(sender, args); };
    InitializeComponent();
}

void ExportSettingsToFileDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so that a nested call made during it returns at once instead of loading
    // a second time.
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/ExportSettingsToFileDialog.qml");
}

void ExportSettingsToFileDialog::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    // The handler holds a plain pointer to the dialog, so the glyph must not raise the event once
    // the dialog is gone.
    if (connectionId == 1)
        target->PointerPressed += [this](auto&, const auto&) { ChooseFile_Click(); };
    _contentLoaded = true;
}

std::shared_ptr<Platform::UI::IComponentConnector> ExportSettingsToFileDialog::GetBindingConnector(
    int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

void ExportSettingsToFileDialog::ChooseFile_Click()
{
    if (auto viewModel = std::dynamic_pointer_cast<ViewModel::ExportSettingsToFileDialogViewModel>(DataContext()))
        viewModel->PickSettingsFile();
}

void ExportSettingsToFileDialog::Export_Click(
    Platform::UI::ContentDialog&, Platform::UI::ContentDialogButtonClickEventArgs&)
{
    if (auto viewModel = std::dynamic_pointer_cast<ViewModel::ExportSettingsToFileDialogViewModel>(DataContext()))
        viewModel->ExportToFile();
}

} // namespace Lumaloop::View
