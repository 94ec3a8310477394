#pragma once

#include "app/shell/ViewModelBase.h"

#include <memory>

namespace Lumaloop::ViewModel {

// Transport controls and full-window playback, read from and written into the live settings. UI thread.
class MediaSettingsViewModel : public ViewModelBase {
public:
    explicit MediaSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    bool EnableMediaControl() const;
    void EnableMediaControl(bool enabled);
    bool EnableFullScreen() const;
    void EnableFullScreen(bool enabled);
};

} // namespace Lumaloop::ViewModel
