/*
 * Imports a settings file in two steps: PickSettingsFile stores the chosen file and shows its
 * path, and the Import command then hands that file to a new importer. The result comes back
 * through ImportCompleted to Import_ImportCompleted, which shows the outcome and raises
 * HideLoadingScreen whether or not the import succeeded. The path text and the file are separate
 * state, and it is the file that gets imported.
 */
#include "app/settings_ui/SelectImportFileViewModel.h"

#include "app/cache/VideoCache.h"
#include "app/dialogs/MessageDialogs.h"
#include "app/model/BlankText.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/Import.h"
#include "app/settings_ui/SettingsParts.h"
#include "platform/ui/controls/FileOpenPicker.h"
#include "platform/ui/controls/RelayCommand.h"

namespace Lumaloop::ViewModel {

using Common::ApplicationConstants;
using namespace Platform::Storage::Pickers;

SelectImportFileViewModel::SelectImportFileViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
    // This only fills in the text. No file has been picked yet, so running Import now ends in the
    // warning message.
    ImportFilePath(SettingsParts::ImportExport(*baseModel).ImportFilePath);
}

const Platform::UI::CustomPropertyTable& SelectImportFileViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<SelectImportFileViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<std::optional<std::string>>(
            "ImportFilePath", &SelectImportFileViewModel::ImportFilePath, &SelectImportFileViewModel::ImportFilePath),
        P::ReadOnly<std::shared_ptr<Platform::UI::Controls::ICommand>>("Import", &SelectImportFileViewModel::Import),
    };
    return table;
}

void SelectImportFileViewModel::ImportFilePath(std::optional<std::string> path)
{
    importFilePath = std::move(path);
    OnPropertyChanged("ImportFilePath");
}

// The command is held by this view model only, so the plain pointer it keeps cannot outlive it.
std::shared_ptr<Platform::UI::Controls::ICommand> SelectImportFileViewModel::Import() const
{
    // Created at the first read and reused after that. The getter is const, so the cache is
    // mutable, and the const_cast is needed because OnImport is not const.
    if (!_import) {
        auto* self = const_cast<SelectImportFileViewModel*>(this);
        _import = std::make_shared<Platform::UI::Controls::RelayCommand>([self] { self->OnImport(); });
    }
    return _import;
}

Platform::FireAndForget SelectImportFileViewModel::PickSettingsFile()
{
    auto self = shared_from_this();
    FileOpenPicker picker;
    picker.SuggestedStartLocation = PickerLocationId::Downloads;
    picker.FileTypeFilter = { ".settings" };
    // A cancelled pick replaces an earlier file with null while the old path text stays, which is
    // why OnImport tests the file as well as the path.
    file = co_await picker.PickSingleFileAsync();
    if (file && !Common::IsBlank(file->Path()))
        ImportFilePath(file->Path());
}

void SelectImportFileViewModel::OnImport()
{
    if (!file || Common::IsBlank(ImportFilePath())) {
        Common::Utils::ShowMessage(ApplicationConstants::ImportExportWarningMessage, ApplicationConstants::Error);
        return;
    }
    // Raised only after the checks, since the early return above raises no matching
    // HideLoadingScreen.
    ShowLoadingScreen(*this);
    auto import = std::make_shared<Common::Settings::Import>(baseModel);
    // The importer keeps itself alive until it has reported, and its handler keeps this view model.
    import->ImportCompleted += [self = shared_from_this()](bool success) { self->Import_ImportCompleted(success);
};
import->ImportFromFile(file);
} // namespace Lumaloop::ViewModel

void SelectImportFileViewModel::Import_ImportCompleted(bool success)
{
    if (success) {
        // Runs only after a successful import; a failed one goes straight to its message.
        Common::Utils::DeleteCache();
        Common::Utils::ShowMessage(ApplicationConstants::ImportSucess, ApplicationConstants::ImportSettings);
    } else {
        Common::Utils::ShowMessage(ApplicationConstants::ImportFailed, ApplicationConstants::ImportSettings);
    }
    HideLoadingScreen(*this);
}

} // namespace Lumaloop::ViewModel
