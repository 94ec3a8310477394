/*
 * Turns presses on the playlist page into calls on its view model. Connect keeps the list element
 * and subscribes the press handlers; each handler casts the page's data context to
 * PlaylistSettingsViewModel and does nothing if that fails. Edit and delete also need the entry
 * the row menu was opened on, which MenuEntry takes from the list, and they pass on its path
 * rather than the entry itself.
 */
#include "app/settings_ui/PlaylistSettings.h"

#include "app/settings_ui/PlaylistSettingsViewModel.h"
#include "app/shell/NavigationTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/ListView.h"

namespace Lumaloop::View {

using ViewModel::PlaylistSettingsViewModel;

namespace {
const NavigationTable::Row row { Platform::UI::PageType::Of<PlaylistSettings>(),
    [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<PlaylistSettingsViewModel>(settings);
    } };
} // namespace

PlaylistSettings::PlaylistSettings()
{
    InitializeComponent();
}

void PlaylistSettings::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/PlaylistSettings.qml");
}

void PlaylistSettings::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        // Stays null if the element is not a ListViewBase; MenuEntry then finds no entry, and edit
        // and delete do nothing.
        Playlist = std::dynamic_pointer_cast<Platform::UI::ListViewBase>(target);
        break;
    case 3:
        target->PointerPressed += [this](auto&, const auto&) { EditListItem_Click(); };
        break;
    case 4:
        target->PointerPressed += [this](auto&, const auto&) { DeleteListItem_Click(); };
        break;
    case 5:
        target->PointerPressed += [this](auto&, const auto&) { StackPanel_AddFilesPressed(); };
        break;
    case 6:
        target->PointerPressed += [this](auto&, const auto&) { StackPanel_AddUrlPressed(); };
        break;
    case 7:
        ConnectBackArrow(target);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

void PlaylistSettings::StackPanel_AddFilesPressed()
{
    if (auto viewModel = std::dynamic_pointer_cast<PlaylistSettingsViewModel>(DataContext()))
        viewModel->AddFiles();
}

void PlaylistSettings::StackPanel_AddUrlPressed()
{
    if (auto viewModel = std::dynamic_pointer_cast<PlaylistSettingsViewModel>(DataContext()))
        viewModel->AddUrl();
}

std::shared_ptr<Model::PlaylistModel> PlaylistSettings::MenuEntry() const
{
    auto list = std::dynamic_pointer_cast<Platform::UI::Controls::ListView>(Playlist);
    if (!list)
        return nullptr;
    auto item = list->ContextItem();
    // The pointer form of any_cast gives null for an empty or differently typed item instead of
    // throwing. The item stays in a local because entry points into it.
    const auto* entry = std::any_cast<std::shared_ptr<Model::PlaylistModel>>(&item);
    return entry ? *entry : nullptr;
}

void PlaylistSettings::EditListItem_Click()
{
    auto entry = MenuEntry();
    auto viewModel = std::dynamic_pointer_cast<PlaylistSettingsViewModel>(DataContext());
    if (entry && viewModel)
        viewModel->EditUrl(entry->Path);
}

void PlaylistSettings::DeleteListItem_Click()
{
    auto entry = MenuEntry();
    auto viewModel = std::dynamic_pointer_cast<PlaylistSettingsViewModel>(DataContext());
    // The path is the key, so duplicates of this entry elsewhere in the list are removed with it.
    if (entry && viewModel)
        viewModel->DeletePlaylistItem(entry->Path);
}

} // namespace Lumaloop::View
