/*
 * Builds the description of what a player should open, either from a file, whose path is made
 * absolute, or from a URI, whose text is kept unchanged. Each factory checks its argument before
 * constructing, because the constructor itself checks nothing.
 */
#include "platform/media/MediaSource.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Platform::Media {

namespace {
// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":".
bool HasScheme(const std::string& uri)
{
    auto colon = uri.find(':');
    // Rejects "clip.mp4" (no colon), ":x" (empty scheme) and "http:" (nothing after the colon).
    if (colon == std::string::npos || colon == 0 || colon + 1 == uri.size())
        return false;
    // The cast matters for non-ASCII bytes: a negative char passed to isalpha is undefined
    // behaviour.
    if (!std::isalpha(static_cast<unsigned char>(uri[0])))
        return false;
    // The range stops before the colon, so "a/b:c" fails on its slash.
    return std::all_of(uri.begin(), uri.begin() + static_cast<std::ptrdiff_t>(colon),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; });
}
} // namespace

// Public so that make_shared can call it.
MediaSource::MediaSource(Token, MediaSourceKind kind, std::string location)
    : kind_(kind)
    , location_(std::move(location))
{
}

MediaSourcePtr MediaSource::CreateFromStorageFile(const Storage::StorageFilePtr& file)
{
    if (!file)
        throw ArgumentException("A media source needs a file");
    // Absolute, so a player never reads a file name as a protocol prefix.
    auto path = std::filesystem::absolute(file->Path()).lexically_normal().string();
    return std::make_shared<MediaSource>(Token {}, MediaSourceKind::StorageFile, std::move(path));
}

MediaSourcePtr MediaSource::CreateFromUri(const std::string& uri)
{
    if (!HasScheme(uri))
        throw ArgumentException("Not an absolute URI: " + uri);
    return std::make_shared<MediaSource>(Token {}, MediaSourceKind::Uri, uri);
}

} // namespace Platform::Media
