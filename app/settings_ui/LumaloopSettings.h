#pragma once

#include "app/shell/BasePage.h"
#include "platform/ui/ListViewBase.h"
#include "platform/ui/PageType.h"
#include "platform/ui/controls/ListView.h"

#include <memory>
#include <string_view>

namespace Lumaloop::View {

// The product settings page: change password, playlist, media, screensaver and Windows logon, each
// entry named by its tag. UI thread.
class LumaloopSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.LumaloopSettings";

    LumaloopSettings();

    // Loads "qrc:/View/LumaloopSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow; 2: the list of entries.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

    // Acts on the clicked entry's tag (exact, case-sensitive); an entry without a known tag does nothing.
    void ListView_ItemClick(Platform::UI::UIElement& sender, const Platform::UI::ItemClickEventArgs& e);
    void Navigate(const Platform::UI::PageType& pageType);
    // Leaves no entry selected.
    void SelectionChangedHandler(
        Platform::UI::UIElement& sender, const Platform::UI::Controls::SelectionChangedEventArgs& e);

    std::shared_ptr<Platform::UI::ListViewBase> LumaloopSettingsListView;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
