#pragma once

#include <optional>
#include <string>

namespace Lumaloop::Model {

class WinLogonModel {
public:
    std::optional<std::string> UserName = std::string();
    // Kept as entered: the settings document carries it in the clear, so the document stays private to
    // its owner.
    std::optional<std::string> Password = std::string();
};

} // namespace Lumaloop::Model
