#pragma once

#include <optional>
#include <string>

namespace Lumaloop::Common {

// The one form in which a settings password is kept and compared: the lower-case hexadecimal text of the
// SHA-512 digest of its UTF-8 bytes (128 characters).
class SHA512 {
public:
    SHA512() = delete;

    // An absent text digests like the empty text.
    static std::string EncryptString(const std::optional<std::string>& text);
};

} // namespace Lumaloop::Common
