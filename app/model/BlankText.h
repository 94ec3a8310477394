#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace Lumaloop::Common {

// Absent, empty or only white space: what every text test of the app calls empty.
inline bool IsBlank(const std::optional<std::string>& text)
{
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace Lumaloop::Common
