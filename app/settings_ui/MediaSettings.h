#pragma once

#include "app/shell/BasePage.h"

#include <string_view>

namespace Lumaloop::View {

// The media settings page: transport controls and full-window playback, bound to its view model. UI thread.
class MediaSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.MediaSettings";

    MediaSettings();

    // Loads "qrc:/View/MediaSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
