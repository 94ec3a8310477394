#pragma once

#include "app/shell/BasePage.h"

#include <string_view>

namespace Lumaloop::View {

// The screensaver page: the mode switch and its timeout, bound to its view model. UI thread.
class ScreensaverSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.ScreensaverSettings";

    ScreensaverSettings();

    // Loads "qrc:/View/ScreensaverSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow; 2: the screensaver switch; 3: the timeout input.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

    Platform::UI::UIElementPtr EnableScreensaver;
    Platform::UI::UIElementPtr screensaverTimeout;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
