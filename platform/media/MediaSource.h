#pragma once

#include "platform/storage/StorageFile.h"

#include <memory>
#include <string>

namespace Platform::Media {

enum class MediaSourceKind { StorageFile, Uri };

class MediaSource;
using MediaSourcePtr = std::shared_ptr<MediaSource>;

// What a playback item plays: a local file or a URI. Creating one opens nothing and contacts nothing; a
// file that cannot be read or a server that fails shows only when the item plays. Immutable, so any
// thread may read it.
class MediaSource {
    struct Token { };

public:
    // Throws ArgumentException for a null file.
    static MediaSourcePtr CreateFromStorageFile(const Storage::StorageFilePtr& file);
    // An absolute URI (a scheme, a colon, then the rest); throws ArgumentException otherwise.
    static MediaSourcePtr CreateFromUri(const std::string& uri);

    MediaSource(Token, MediaSourceKind kind, std::string location);

    MediaSourceKind Kind() const noexcept { return kind_; }
    // The file's absolute path or the URI's text.
    const std::string& Location() const noexcept { return location_; }

private:
    MediaSourceKind kind_;
    std::string location_;
};

} // namespace Platform::Media
