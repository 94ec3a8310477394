/*
 * Sets up the import dialog and forwards its two actions to the data context. The glyph press
 * calls PickSettingsFile through a cast to SelectImportFileViewModel, while the primary button
 * finds its command by the property name Import, which must therefore match the view model's
 * property table.
 */
#include "app/settings_ui/SelectImportFileDialog.h"

#include "app/settings_ui/PrimaryButtonBinding.h"
#include "app/settings_ui/SelectImportFileViewModel.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

SelectImportFileDialog::SelectImportFileDialog()
{
    Title("Import Settings");
    PrimaryButtonText("Import");
    CloseButtonText("Cancel");
    // The empty text name leaves the caption set above in place; only the command is bound.
    PrimaryButtonBinding::Bind(*this, "", "Import");
    InitializeComponent();
}

void SelectImportFileDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/SelectImportFileDialog.qml");
}

void SelectImportFileDialog::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    if (connectionId == 1)
        target->PointerPressed += [this](auto&, const auto&) { ChooseFile_Click(); };
    _contentLoaded = true;
}

std::shared_ptr<Platform::UI::IComponentConnector> SelectImportFileDialog::GetBindingConnector(
    int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

void SelectImportFileDialog::ChooseFile_Click()
{
    if (auto viewModel = std::dynamic_pointer_cast<ViewModel::SelectImportFileViewModel>(DataContext()))
        viewModel->PickSettingsFile();
}

} // namespace Lumaloop::View
