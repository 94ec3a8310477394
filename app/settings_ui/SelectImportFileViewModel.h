#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "platform/storage/StorageFile.h"
#include "platform/ui/controls/ICommand.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// One opening of the import dialog: the file picked in it, and the import of that file into the live
// settings. Each run of the Import command uses a new importer. Create with std::make_shared: the picker
// and the import keep it alive until they are done. UI thread.
class SelectImportFileViewModel : public ViewModelBase, public std::enable_shared_from_this<SelectImportFileViewModel> {
public:
    // The path text starts as the settings' last import path.
    explicit SelectImportFileViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // Raised with this view model as sender, just before an import starts and once its outcome is shown.
    Platform::Event<ViewModelBase&> ShowLoadingScreen;
    Platform::Event<ViewModelBase&> HideLoadingScreen;

    const std::optional<std::string>& ImportFilePath() const noexcept { return importFilePath; }
    void ImportFilePath(std::optional<std::string> path);
    // Runs OnImport; the same command at every read.
    std::shared_ptr<Platform::UI::Controls::ICommand> Import() const;
    // The file picked in this opening; null before a pick and after a cancelled one.
    const Platform::Storage::StorageFilePtr& File() const noexcept { return file; }

    Platform::FireAndForget PickSettingsFile();
    void OnImport();
    void Import_ImportCompleted(bool success);

private:
    std::optional<std::string> importFilePath;
    Platform::Storage::StorageFilePtr file;
    mutable std::shared_ptr<Platform::UI::Controls::ICommand> _import;
};

} // namespace Lumaloop::ViewModel
