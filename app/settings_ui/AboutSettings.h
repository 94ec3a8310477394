#pragma once

#include "app/shell/BasePage.h"

#include <string_view>

namespace Lumaloop::View {

// The about page: the app's version. UI thread.
class AboutSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.AboutSettings";

    AboutSettings();

    // Loads "qrc:/View/AboutSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
