#pragma once

#include "app/model/SettingsType.h"
#include "app/shell/ViewModelBase.h"
#include "platform/ObservableCollection.h"

#include <memory>

namespace Lumaloop::ViewModel {

// The settings menu: its three entries, the same list for the whole process.
class MainSettingsViewModel : public ViewModelBase {
public:
    explicit MainSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // "Lumaloop Settings", "Import/Export Settings", "About"; built on first use. UI thread.
    static std::shared_ptr<Platform::ObservableCollection<Model::SettingsType>> ListOfSettings();

private:
    std::shared_ptr<Platform::ObservableCollection<Model::SettingsType>> Entries() const { return ListOfSettings(); }
};

} // namespace Lumaloop::ViewModel
