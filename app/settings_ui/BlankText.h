#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// Absent, empty or only white space.
inline bool IsBlank(const std::optional<std::string>& text)
{
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace Lumaloop::ViewModel
