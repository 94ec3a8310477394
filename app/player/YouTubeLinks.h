#pragma once

#include <string>

namespace Lumaloop::Common::Utils {

// The video id of a YouTube watch or short link anywhere in the text; empty when there is none.
std::string GetYouTubeIdFromPath(const std::string& path);

} // namespace Lumaloop::Common::Utils
