#pragma once

#include <optional>
#include <string>

namespace Platform::UI::Controls {

// An item of a list whose entries are written in the markup (not bound to a collection), as the list's
// item click gives it: the entry's tag, nothing when it has none.
struct Panel {
    std::optional<std::string> Tag;
};

} // namespace Platform::UI::Controls
