#pragma once

#include "app/model/PlaylistModel.h"
#include "platform/ObservableCollection.h"

#include <memory>

namespace Lumaloop::Model {

// A null entry is an absent item (a nil element of a settings document).
using PlaylistCollection = Platform::ObservableCollection<std::shared_ptr<PlaylistModel>>;

class PlaylistSettingsModel {
public:
    // The playlist in play order. Held by shared_ptr so the playlist page can keep the collection itself,
    // not a copy, and so the collection can be absent.
    std::shared_ptr<PlaylistCollection> Playlist = std::make_shared<PlaylistCollection>();
};

} // namespace Lumaloop::Model
