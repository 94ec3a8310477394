#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Lumaloop::Model {

class PasswordSettingsModel {
public:
    // Password starts as the digest of the build's default settings password, computed anew each time.
    PasswordSettingsModel();

    // The digest text of the settings password (see Common::SHA512), never the password itself.
    std::optional<std::string> Password;
    // Carried by the document only; the tap gesture counts to a fixed 5.
    std::int32_t NumberofTaps = 5;
};

} // namespace Lumaloop::Model
