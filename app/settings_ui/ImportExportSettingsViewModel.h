#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/Task.h"

#include <memory>

namespace Lumaloop::ViewModel {

// The import/export page: opens the import and export dialogs, resets the settings after a confirmation,
// and runs the busy indicator while an import is under way. Create with std::make_shared: the dialogs and
// the confirmation keep it alive until they are done. UI thread.
class ImportExportSettingsViewModel : public ViewModelBase,
                                      public std::enable_shared_from_this<ImportExportSettingsViewModel> {
public:
    explicit ImportExportSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    bool ProgressRingIsActive() const noexcept { return progressRingIsActive; }
    void ProgressRingIsActive(bool active);

    Platform::FireAndForget ImportSettingsFromFile();
    Platform::FireAndForget ExportSettingsToFile();
    // Puts the default settings into the live object after a "Yes"; writes nothing.
    Platform::FireAndForget ResetSettings();

    void Sifvm_ShowLoadingScreen(ViewModelBase& sender);
    void Sifvm_HideLoadingScreen(ViewModelBase& sender);

private:
    bool progressRingIsActive = false;
};

} // namespace Lumaloop::ViewModel
