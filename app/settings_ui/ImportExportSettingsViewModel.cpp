/*
 * Carries out the three actions of the import/export page as coroutines nobody waits for. Import
 * and export each open a new dialog whose view model shares the live settings object, while reset
 * changes that object directly after a confirmation. The import's view model reports its progress
 * through two events, which become the bindable ProgressRingIsActive here. Each coroutine holds a
 * shared pointer to this object, so it outlives any wait.
 */
#include "app/settings_ui/ImportExportSettingsViewModel.h"

#include "app/dialogs/MessageDialogs.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/SettingsStore.h"
#include "app/settings_ui/ExportSettingsToFileDialog.h"
#include "app/settings_ui/ExportSettingsToFileDialogViewModel.h"
#include "app/settings_ui/SelectImportFileDialog.h"
#include "app/settings_ui/SelectImportFileViewModel.h"

namespace Lumaloop::ViewModel {

using Common::ApplicationConstants;

ImportExportSettingsViewModel::ImportExportSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& ImportExportSettingsViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<ImportExportSettingsViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<bool>("ProgressRingIsActive", &ImportExportSettingsViewModel::ProgressRingIsActive,
            &ImportExportSettingsViewModel::ProgressRingIsActive),
    };
    return table;
}

void ImportExportSettingsViewModel::ProgressRingIsActive(bool active)
{
    progressRingIsActive = active;
    // The string has to match the name in the property table, since bindings are matched by it.
    OnPropertyChanged("ProgressRingIsActive");
}

// The subscriptions stay: a completion after the dialog has closed still reaches this view model.
Platform::FireAndForget ImportExportSettingsViewModel::ImportSettingsFromFile()
{
    auto self = shared_from_this();
    auto dialog = std::make_shared<View::SelectImportFileDialog>();
    auto viewModel = std::make_shared<SelectImportFileViewModel>(baseModel);
    // Each handler copies self, so the import's view model keeps this object alive as long as it
    // exists. No ownership cycle arises, because this object does not store that view model. Both
    // subscriptions are made before the dialog is shown, so no event from it is missed.
    viewModel->ShowLoadingScreen += [self](ViewModelBase& sender) { self->Sifvm_ShowLoadingScreen(sender); };
    viewModel->HideLoadingScreen += [self](ViewModelBase& sender) { self->Sifvm_HideLoadingScreen(sender); };
    dialog->DataContext(viewModel);
    co_await dialog->ShowAsync();
}

Platform::FireAndForget ImportExportSettingsViewModel::ExportSettingsToFile()
{
    auto self = shared_from_this();
    auto dialog = std::make_shared<View::ExportSettingsToFileDialog>();
    dialog->DataContext(std::make_shared<ExportSettingsToFileDialogViewModel>(baseModel));
    co_await dialog->ShowAsync();
}

Platform::FireAndForget ImportExportSettingsViewModel::ResetSettings()
{
    auto self = shared_from_this();
    auto answer = co_await Common::Utils::ShowConfirmation(
        ApplicationConstants::ResetConfirmation, ApplicationConstants::ResetSettings);
    // A missing answer and any button with an id other than 0 both end here, with the settings
    // untouched.
    if (!answer || answer->Id() != 0)
        co_return;
    // The default values go into the existing object. Pointing baseModel at the new one instead
    // would leave the other holders of the live settings with the old values.
    Common::Utils::LoadSettings(baseModel, std::make_shared<Model::SettingsModel>());
    Common::Utils::ShowMessage(ApplicationConstants::ResetSuccess, ApplicationConstants::ResetSettings);
}

void ImportExportSettingsViewModel::Sifvm_ShowLoadingScreen(ViewModelBase&)
{
    ProgressRingIsActive(true);
}

void ImportExportSettingsViewModel::Sifvm_HideLoadingScreen(ViewModelBase&)
{
    ProgressRingIsActive(false);
}

} // namespace Lumaloop::ViewModel
