#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/Task.h"
#include "platform/storage/StorageFile.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// One opening of the export dialog: the file chosen in it, and the export of the live settings into it.
// Create with std::make_shared: the picker keeps it alive until it is done. UI thread.
class ExportSettingsToFileDialogViewModel : public ViewModelBase,
                                            public std::enable_shared_from_this<ExportSettingsToFileDialogViewModel> {
public:
    explicit ExportSettingsToFileDialogViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // The chosen file's full path.
    const std::optional<std::string>& Filename() const noexcept { return _filename; }
    void Filename(std::optional<std::string> name);
    // Null before a pick and after a cancelled one.
    Platform::Storage::StorageFilePtr File;

    Platform::FireAndForget PickSettingsFile();
    // Starts writing the settings into File and says so; the write's outcome goes to the log.
    void ExportToFile();

private:
    std::optional<std::string> _filename;
};

} // namespace Lumaloop::ViewModel
