/*
 * Turns clicks on the product settings list into a dialog or a change of page. Connect subscribes
 * to two events of the same control: ItemClick acts on the entry's tag, and SelectionChanged takes
 * the selection away again. The password entry goes to the view model, while the other four known
 * tags go through Navigate, which passes the settings on to the next page.
 */
#include "app/settings_ui/LumaloopSettings.h"

#include "app/persistence/ApplicationConstants.h"
#include "app/settings_ui/LumaloopSettingsViewModel.h"
#include "app/settings_ui/MediaSettings.h"
#include "app/settings_ui/PlaylistSettings.h"
#include "app/settings_ui/ScreensaverSettings.h"
#include "app/settings_ui/WinLogon.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/controls/Panel.h"

namespace Lumaloop::View {

using Common::ApplicationConstants;
using Platform::UI::PageType;

namespace {
// The factory ignores the page it is given, because this view model needs only the settings.
const NavigationTable::Row row { PageType::Of<LumaloopSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<ViewModel::LumaloopSettingsViewModel>(settings);
    } };
} // namespace

LumaloopSettings::LumaloopSettings()
{
    InitializeComponent();
}

void LumaloopSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/LumaloopSettings.qml");
}

void LumaloopSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        ConnectBackArrow(target);
        break;
    case 2:
        // Stored before any handler is attached, since SelectionChangedHandler reads this member
        // and not its sender.
        LumaloopSettingsListView = std::dynamic_pointer_cast<Platform::UI::ListViewBase>(target);
        if (LumaloopSettingsListView) {
            LumaloopSettingsListView->ItemClick +=
                [this](Platform::UI::UIElement& sender, const Platform::UI::ItemClickEventArgs& e) {
                    ListView_ItemClick(sender, e);
                };
        }
        // A second, narrower cast: SelectionChanged is taken from ListView, so a target that is
        // only a ListViewBase reacts to clicks but gets no selection handling.
        if (auto list = std::dynamic_pointer_cast<Platform::UI::Controls::ListView>(target)) {
            list->SelectionChanged +=
                [this](Platform::UI::UIElement& sender, const Platform::UI::Controls::SelectionChangedEventArgs& e) {
                    SelectionChangedHandler(sender, e);
                };
        }
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

void LumaloopSettings::ListView_ItemClick(Platform::UI::UIElement&, const Platform::UI::ItemClickEventArgs& e)
{
    // The pointer leads into the std::any inside e, so panel and the tag reference below are valid
    // only while e is. An item that is no Panel gives null and is ignored.
    const auto* panel = std::any_cast<Platform::UI::Controls::Panel>(&e.ClickedItem);
    if (!panel || !panel->Tag)
        return;
    const std::string& tag = *panel->Tag;
    if (tag == ApplicationConstants::ChangePasswordTag) {
        if (auto viewModel = std::dynamic_pointer_cast<ViewModel::LumaloopSettingsViewModel>(DataContext()))
            viewModel->ChangePassword();
    } else if (tag == ApplicationConstants::PlaylistSettingsTag) {
        Navigate(PageType::Of<PlaylistSettings>());
    } else if (tag == ApplicationConstants::MediaSettingsTag) {
        Navigate(PageType::Of<MediaSettings>());
    } else if (tag == ApplicationConstants::ScreensaverSettingsTag) {
        Navigate(PageType::Of<ScreensaverSettings>());
    } else if (tag == ApplicationConstants::WindowsLogonTag) {
        Navigate(PageType::Of<WinLogon>());
    }
}

void LumaloopSettings::Navigate(const PageType& pageType)
{
    // Without a frame the call does nothing. RootSettingsModel goes along as the navigation
    // parameter for the target page.
    if (auto frame = Frame())
        (void)frame->Navigate(pageType, RootSettingsModel);
}

void LumaloopSettings::SelectionChangedHandler(
    Platform::UI::UIElement&, const Platform::UI::Controls::SelectionChangedEventArgs&)
{
    auto list = std::dynamic_pointer_cast<Platform::UI::Controls::ListView>(LumaloopSettingsListView);
    // Clearing the value is itself a change of selection and may bring control back here.
    // HasSelection is false by then, which ends the recursion after one extra call.
    if (list && list->HasSelection())
        list->SelectedValue({});
}

} // namespace Lumaloop::View
