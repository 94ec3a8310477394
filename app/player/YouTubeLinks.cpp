#include "app/player/YouTubeLinks.h"

#include <regex>

namespace Lumaloop::Common::Utils {

std::string GetYouTubeIdFromPath(const std::string& path)
{
    // Unanchored, so any scheme and subdomain may come before the host. A dot must not match a line feed,
    // hence [^\n] in place of ".".
    static const std::regex pattern(R"((?:youtu\.be|youtube\.com)/(?:[^\n]*v(?:/|=)|(?:[^\n]*/)?)([a-zA-Z0-9_-]+))");
    std::smatch match;
    if (!std::regex_search(path, match, pattern))
        return {};
    return match[1].str();
}

} // namespace Lumaloop::Common::Utils
