#pragma once

#include "app/model/SettingsModel.h"
#include "platform/ui/IComponentConnector.h"
#include "platform/ui/ListViewBase.h"
#include "platform/ui/Page.h"

#include <memory>

namespace Lumaloop::View {

// The base of the player page and of every settings page. On each navigation to the page it takes the
// live settings object from the navigation parameter and gives the page a new view model over it (the
// page type's row of the NavigationTable); it offers the settings pages' back arrow and menu click. Its
// resources hold the BooleanVisibilityConverter for every page's markup. UI thread only.
//
// A page derives from it, names itself (`static constexpr std::string_view FullTypeName`), loads its
// markup once in its constructor and wires its elements in Connect.
class BasePage : public Platform::UI::Page, public Platform::UI::IComponentConnector {
public:
    BasePage();

    // The navigation parameter of the page's latest navigation when it was a settings object, else null.
    std::shared_ptr<Model::SettingsModel> RootSettingsModel;

    // Creates the view model of the content's page type over the settings object and makes it the
    // page's data context; with no content, no settings or no row for the type, nothing changes.
    void HandleNavigation(
        const std::shared_ptr<Platform::UI::Page>& content, const std::shared_ptr<Model::SettingsModel>& settings);
    // Replaces the page's view model with a new one of its row (the player page's, after an import).
    void RefreshDataContext(const std::shared_ptr<Model::SettingsModel>& settings);
    // The back arrow: saves the settings document, then goes back one page; does nothing when the frame
    // cannot go back.
    void Back_Click(Platform::UI::UIElement& sender, const Platform::UI::PointerRoutedEventArgs& e);
    // Wires a settings page's on-page back arrow to Back_Click.
    void ConnectBackArrow(const Platform::UI::UIElementPtr& arrow);
    // A settings-menu entry: opens its page with the live settings object.
    void ListView_ItemClick(Platform::UI::UIElement& sender, const Platform::UI::ItemClickEventArgs& e);

    // No view has a binding connector.
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

protected:
    void OnNavigatedTo(const Platform::UI::NavigationEventArgs& e) override;
};

} // namespace Lumaloop::View
