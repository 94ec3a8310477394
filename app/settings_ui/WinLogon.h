#pragma once

#include "app/shell/BasePage.h"

#include <string_view>

namespace Lumaloop::View {

// The Windows-logon page: user name and password, bound to its view model. UI thread.
class WinLogon final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.WinLogon";

    WinLogon();

    // Loads "qrc:/View/WinLogon.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
