#pragma once

#include "app/model/PlaylistSettingsModel.h"
#include "app/shell/ViewModelBase.h"
#include "platform/Task.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// The playlist page: edits the live settings' playlist collection in place (no copy, no undo). Entries are
// told apart by their Path, compared exactly; null entries (nil items of a document) match nothing. Create
// with std::make_shared: the picker and the dialogs it opens keep it alive until they are done. UI thread.
class PlaylistSettingsViewModel : public ViewModelBase, public std::enable_shared_from_this<PlaylistSettingsViewModel> {
public:
    explicit PlaylistSettingsViewModel(std::shared_ptr<Model::SettingsModel> settingsModel);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    std::shared_ptr<Model::PlaylistCollection> Playlist() const { return playlist; }
    void Playlist(std::shared_ptr<Model::PlaylistCollection> collection);

    // Appends the picked files that are not listed yet, in the picker's order. Any failure ends it
    // silently; what was appended stays.
    Platform::FireAndForget AddFiles();
    // The URL dialog, adding.
    Platform::FireAndForget AddUrl();
    // The URL dialog, changing the first entry whose path is editUrl.
    Platform::FireAndForget EditUrl(std::optional<std::string> editUrl);
    // Removes every entry with this path.
    void DeletePlaylistItem(const std::optional<std::string>& path);
    void AddPlaylistItem(std::optional<std::string> Path, bool isFile);
    // index must lie inside the collection.
    void ReplacePlaylistItem(std::size_t index, std::shared_ptr<Model::PlaylistModel> replaceItem);

    void Auvm_AddUrl(ViewModelBase& sender);
    void Eudvm_EditUrl(ViewModelBase& sender);

private:
    bool Contains(const std::optional<std::string>& path) const;

    std::shared_ptr<Model::PlaylistCollection> playlist;
};

} // namespace Lumaloop::ViewModel
