#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Lumaloop::Model {

// One playlist entry. Pages identify an entry by its object, so collections hold it by shared_ptr.
class PlaylistModel {
public:
    // A local file path or a URL; absent until the creator fills it.
    std::optional<std::string> Path;
    // True: Path names a local file; false: a web URL (YouTube links included).
    bool IsFile = false;

    // For the list row; raises no change notification.
    const std::optional<std::string>& PathProp() const noexcept { return Path; }
    void PathProp(std::optional<std::string> path) { Path = std::move(path); }

    // The row's glyph in Font Awesome 4: a video file outline for a local file, a globe for a URL.
    std::int32_t PathIconProp() const noexcept { return IsFile ? 0xF1C8 : 0xF0AC; }
};

} // namespace Lumaloop::Model
