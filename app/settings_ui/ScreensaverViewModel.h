#pragma once

#include "app/shell/ViewModelBase.h"

#include <cstdint>
#include <memory>

namespace Lumaloop::ViewModel {

// Screensaver mode and its timeout; the timeout input is enabled while the mode is on. UI thread.
class ScreensaverViewModel : public ViewModelBase {
public:
    explicit ScreensaverViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    bool ScreensaverStatus() const;
    // Raises "ScreensaverStatus", then "ScreensaverTimeoutEnabled".
    void ScreensaverStatus(bool enabled);
    std::int32_t ScreensaverTimeout() const;
    void ScreensaverTimeout(std::int32_t timeout);
    bool ScreensaverTimeoutEnabled() const { return ScreensaverStatus(); }
    // Stores nothing; only raises its change.
    void ScreensaverTimeoutEnabled(bool);
};

} // namespace Lumaloop::ViewModel
