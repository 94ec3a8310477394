/*
 * Hashes a text with OpenSSL's one-shot digest call and spells the result in hexadecimal, throwing
 * when the call fails.
 */
#include "app/model/SHA512.h"

#include "platform/Exception.h"

#include <openssl/evp.h>

namespace Lumaloop::Common {

std::string SHA512::EncryptString(const std::optional<std::string>& text)
{
    // The conditional yields a temporary string, which the reference keeps alive until the
    // function returns.
    const std::string& bytes = text ? *text : std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha512(), nullptr) != 1)
        throw Platform::InvalidOperationException("The SHA-512 digest could not be computed");
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace Lumaloop::Common
