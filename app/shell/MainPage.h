#pragma once

#include "app/shell/BasePage.h"

#include <string_view>

namespace Lumaloop::View {

// The player page, the app's start page. With an empty playlist it shows how to reach the settings.
class MainPage final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.MainPage";

    MainPage();

    // Loads "qrc:/View/MainPage.qml" the first time it is called.
    void InitializeComponent();
    // 1: the page itself.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
