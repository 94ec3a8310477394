#include "app/shell/BasePage.h"

#include "app/model/SettingsType.h"
#include "app/persistence/SettingsStore.h"
#include "app/shell/BooleanVisibilityConverter.h"
#include "app/shell/NavigationTable.h"
#include "logging/Logger.h"
#include "platform/ui/Frame.h"

namespace Lumaloop::View {

using Utility::Logger::Logger;

BasePage::BasePage()
{
    Resources().Insert(Common::Converters::BooleanVisibilityConverter::Key,
        std::make_shared<Common::Converters::BooleanVisibilityConverter>());
}

void BasePage::OnNavigatedTo(const Platform::UI::NavigationEventArgs& e)
{
    const auto* settings = std::any_cast<std::shared_ptr<Model::SettingsModel>>(&e.Parameter);
    RootSettingsModel = settings ? *settings : nullptr;
    HandleNavigation(e.Content, RootSettingsModel);
    Page::OnNavigatedTo(e);
}

void BasePage::HandleNavigation(
    const std::shared_ptr<Platform::UI::Page>& content, const std::shared_ptr<Model::SettingsModel>& settings)
{
    auto* page = dynamic_cast<BasePage*>(content.get());
    if (!page || !settings)
        return;
    if (auto viewModel = NavigationTable::Create(*page, settings))
        page->DataContext(std::move(viewModel));
}

void BasePage::RefreshDataContext(const std::shared_ptr<Model::SettingsModel>& settings)
{
    if (auto viewModel = NavigationTable::Create(*this, settings))
        DataContext(std::move(viewModel));
}

// A page reached without a settings object has nothing to save; writing one would replace the settings
// document with an empty one. When the settings file cannot be opened the failure is logged and the page
// still goes back: the edits stay in the live object and reach the file at the next save.
void BasePage::Back_Click(Platform::UI::UIElement&, const Platform::UI::PointerRoutedEventArgs&)
{
    auto frame = Frame();
    if (!frame || !frame->CanGoBack())
        return;
    if (RootSettingsModel) {
        try {
            Common::Utils::Save(RootSettingsModel, Common::Utils::GetSettingsFile());
        } catch (...) {
            Logger::LogException(std::current_exception());
        }
    }
    frame->GoBack();
}

void BasePage::ConnectBackArrow(const Platform::UI::UIElementPtr& arrow)
{
    arrow->PointerPressed += [this](Platform::UI::UIElement& sender, const Platform::UI::PointerRoutedEventArgs& e) {
        Back_Click(sender, e);
    };
}

void BasePage::ListView_ItemClick(Platform::UI::UIElement&, const Platform::UI::ItemClickEventArgs& e)
{
    const auto* entry = std::any_cast<Model::SettingsType>(&e.ClickedItem);
    auto frame = Frame();
    if (!entry || !entry->SettingType || !frame)
        return;
    frame->Navigate(*entry->SettingType, RootSettingsModel);
}

std::shared_ptr<Platform::UI::IComponentConnector> BasePage::GetBindingConnector(int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

} // namespace Lumaloop::View
