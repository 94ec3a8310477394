/*
 * Keeps the file picked for an export and has the live settings written into it. PickSettingsFile
 * sets File and, after a pick, Filename for the bound text. ExportToFile then works from File
 * alone, so a change to the Filename text does not change where the settings go.
 */
#include "app/settings_ui/ExportSettingsToFileDialogViewModel.h"

#include "app/dialogs/MessageDialogs.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/SettingsStore.h"
#include "platform/ui/controls/FileSavePicker.h"

namespace Lumaloop::ViewModel {

using Common::ApplicationConstants;
using namespace Platform::Storage::Pickers;

ExportSettingsToFileDialogViewModel::ExportSettingsToFileDialogViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& ExportSettingsToFileDialogViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<ExportSettingsToFileDialogViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<std::optional<std::string>>(
            "Filename", &ExportSettingsToFileDialogViewModel::Filename, &ExportSettingsToFileDialogViewModel::Filename),
    };
    return table;
}

void ExportSettingsToFileDialogViewModel::Filename(std::optional<std::string> name)
{
    _filename = std::move(name);
    OnPropertyChanged("Filename");
}

Platform::FireAndForget ExportSettingsToFileDialogViewModel::PickSettingsFile()
{
    // Lives in the coroutine's frame, so the members can still be written after the wait even if
    // the dialog has let go of this object. The call needs an owning shared_ptr and throws without
    // one.
    auto self = shared_from_this();
    FileSavePicker picker;
    picker.SuggestedStartLocation = PickerLocationId::Downloads;
    picker.FileTypeChoices = { { "Settings File", { ".settings" } } };
    File = co_await picker.PickSaveFileAsync();
    if (File)
        Filename(File->Path());
}

void ExportSettingsToFileDialogViewModel::ExportToFile()
{
    // Reached with a null File when the user exports without having picked anything; the message
    // replaces the export.
    if (!File) {
        Common::Utils::ShowMessage(ApplicationConstants::ImportExportWarningMessage, ApplicationConstants::Error);
        return;
    }
    const std::string name = File->Name();
    // A bare extension counts as no name: ".settings" is refused, while "home.settings" goes on to
    // the save.
    if (name.empty() || name == ".settings") {
        Common::Utils::ShowMessage("File Name Cannot be Empty", ApplicationConstants::ExportSettings);
        return;
    }
    Common::Utils::Save(baseModel, File);
    Common::Utils::ShowMessage(name + " has been saved successfully", ApplicationConstants::ExportSettings);
}

} // namespace Lumaloop::ViewModel
