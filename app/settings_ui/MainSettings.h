#pragma once

#include "app/shell/BasePage.h"
#include "platform/ui/ListViewBase.h"

#include <memory>
#include <string_view>

namespace Lumaloop::View {

// The settings menu, reached through the password prompt: each entry opens its page. UI thread.
class MainSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.MainSettings";

    MainSettings();

    // Loads "qrc:/View/MainSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow; 2: the menu list.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

    std::shared_ptr<Platform::UI::ListViewBase> SettingsListView;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
