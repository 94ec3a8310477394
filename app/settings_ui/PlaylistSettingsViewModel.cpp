/*
 * Edits the settings' playlist collection in place, fed by the file picker, the add dialog and the
 * edit dialog. The asynchronous methods open a picker or a dialog, and a dialog reports back
 * through an event that ends in Auvm_AddUrl or Eudvm_EditUrl. Both ways of adding test IsBlank and
 * Contains first, which keeps a path from being listed twice; AddPlaylistItem itself checks
 * nothing, so a new caller has to do the same.
 */
#include "app/settings_ui/PlaylistSettingsViewModel.h"

#include "app/model/BlankText.h"
#include "app/settings_ui/AddUrlDialog.h"
#include "app/settings_ui/AddUrlDialogViewModel.h"
#include "app/settings_ui/EditUrlDialogViewModel.h"
#include "app/settings_ui/FilePicker.h"
#include "app/settings_ui/SettingsParts.h"
#include "platform/storage/StorageFile.h"

#include <vector>

namespace Lumaloop::ViewModel {

using Model::PlaylistModel;

PlaylistSettingsViewModel::PlaylistSettingsViewModel(std::shared_ptr<Model::SettingsModel> settingsModel)
{
    baseModel = std::move(settingsModel);
    // SettingsParts::Playlists creates the collection if the settings have none, so the loops that
    // dereference playlist start with a real one. Other callers of this setter must not pass null
    // either.
    Playlist(SettingsParts::Playlists(*baseModel).Playlist);
}

const Platform::UI::CustomPropertyTable& PlaylistSettingsViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<PlaylistSettingsViewModel>;
    using Item = std::shared_ptr<PlaylistModel>;
    // Besides the list itself, the table names what can be read from each entry: PathProp comes
    // from its Path, PathIconProp from a getter.
    static const Platform::UI::CustomPropertyTable table {
        P::List<Item>("Playlist", &PlaylistSettingsViewModel::Playlist,
            { Platform::UI::GetterOf<Item>("PathIconProp", &PlaylistModel::PathIconProp),
                Platform::UI::FieldOf<Item>("PathProp", &PlaylistModel::Path) }),
    };
    return table;
}

void PlaylistSettingsViewModel::Playlist(std::shared_ptr<Model::PlaylistCollection> collection)
{
    playlist = std::move(collection);
    OnPropertyChanged("Playlist");
}

bool PlaylistSettingsViewModel::Contains(const std::optional<std::string>& path) const
{
    for (std::size_t i = 0; i < playlist->size(); ++i) {
        const auto& entry = (*playlist)[i];
        if (entry && entry->Path == path)
            return true;
    }
    return false;
}

Platform::FireAndForget PlaylistSettingsViewModel::AddFiles()
{
    // Holds the view model across the co_await, when its page may already be gone.
    auto self = shared_from_this();
    try {
        auto picker = Common::Utils::GetFilePicker();
        auto files = co_await picker.PickMultipleFilesAsync();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto& file = files[i];
            // Contains looks at the list as it grows, so a file picked twice in one go is added
            // once: for a, b, a the second a is already listed and is skipped.
            if (!file || Common::IsBlank(file->Path()) || Contains(file->Path()))
                continue;
            AddPlaylistItem(file->Path(), true);
        }
    } catch (...) {
        // Adding files reports nothing: what was appended stays.
    }
}

Platform::FireAndForget PlaylistSettingsViewModel::AddUrl()
{
    auto self = shared_from_this();
    auto dialog = std::make_shared<View::AddUrlDialog>();
    auto viewModel = std::make_shared<AddUrlDialogViewModel>(baseModel);
    // Subscribed before the dialog is shown, so no confirmation is missed. The captured self keeps
    // this view model alive for as long as the handler exists.
    viewModel->AddUrl += [self](ViewModelBase& sender) { self->Auvm_AddUrl(sender); };
    dialog->DataContext(viewModel);
    co_await dialog->ShowAsync();
}

Platform::FireAndForget PlaylistSettingsViewModel::EditUrl(std::optional<std::string> editUrl)
{
    auto self = shared_from_this();
    auto dialog = std::make_shared<View::AddUrlDialog>();
    auto viewModel = std::make_shared<EditUrlDialogViewModel>(baseModel, std::move(editUrl));
    viewModel->EditUrl += [self](ViewModelBase& sender) { self->Eudvm_EditUrl(sender); };
    dialog->DataContext(viewModel);
    co_await dialog->ShowAsync();
}

void PlaylistSettingsViewModel::DeletePlaylistItem(const std::optional<std::string>& path)
{
    // The loop runs over a copy because RemoveAt shifts later entries. Each match is found again
    // by pointer: when a is deleted from a, b, a, index 0 goes first, and the last entry, once at
    // 2, is then found at 1.
    std::vector<std::shared_ptr<PlaylistModel>> snapshot;
    for (std::size_t i = 0; i < playlist->size(); ++i)
        snapshot.push_back((*playlist)[i]);
    for (const auto& entry : snapshot) {
        if (!entry || entry->Path != path)
            continue;
        for (std::size_t i = 0; i < playlist->size(); ++i) {
            if ((*playlist)[i] == entry) {
                playlist->RemoveAt(i);
                break;
            }
        }
    }
}

void PlaylistSettingsViewModel::AddPlaylistItem(std::optional<std::string> Path, bool isFile)
{
    auto entry = std::make_shared<PlaylistModel>();
    entry->Path = std::move(Path);
    entry->IsFile = isFile;
    playlist->Append(std::move(entry));
}

void PlaylistSettingsViewModel::ReplacePlaylistItem(std::size_t index, std::shared_ptr<PlaylistModel> replaceItem)
{
    // Removing first and inserting at the same index keeps the position. With three entries and
    // index 2, the list shrinks to two and the insert at 2 puts the replacement at the end.
    playlist->RemoveAt(index);
    playlist->Insert(index, std::move(replaceItem));
}

void PlaylistSettingsViewModel::Auvm_AddUrl(ViewModelBase& sender)
{
    auto* dialog = dynamic_cast<AddUrlDialogViewModel*>(&sender);
    if (!dialog || Common::IsBlank(dialog->Url()) || Contains(dialog->Url()))
        return;
    AddPlaylistItem(dialog->Url(), false);
}

void PlaylistSettingsViewModel::Eudvm_EditUrl(ViewModelBase& sender)
{
    auto* dialog = dynamic_cast<EditUrlDialogViewModel*>(&sender);
    // Contains also matches the entry being edited, so confirming its URL unchanged ends here and
    // leaves the list alone.
    if (!dialog || Common::IsBlank(dialog->Url()) || Contains(dialog->Url()))
        return;
    for (std::size_t i = 0; i < playlist->size(); ++i) {
        // A copied pointer, not a reference into the collection, because ReplacePlaylistItem
        // removes this slot before filling it again.
        auto entry = (*playlist)[i];
        if (!entry || entry->Path != dialog->PreviousUrl())
            continue;
        // An entry never changes its kind: a file entry must go on naming an existing file.
        if (entry->IsFile && !Platform::Storage::FileExists(*dialog->Url()))
            return;
        entry->Path = dialog->Url();
        ReplacePlaylistItem(i, entry);
        return;
    }
}

} // namespace Lumaloop::ViewModel
