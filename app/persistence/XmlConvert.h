#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumaloop::Common {

// The text forms of the documents' values. Reading trims white space at both ends and answers nullopt for
// a text that does not convert.
class XmlConvert {
public:
    XmlConvert() = delete;

    static std::string ToString(bool value);
    static std::string ToString(std::int32_t value);
    // "INF", "-INF", "NaN", otherwise the shortest decimal text that reads back as the same double.
    static std::string ToString(double value);

    // "true" or "1", "false" or "0".
    static std::optional<bool> ToBoolean(std::string_view text);
    // An optional sign and decimal digits, within 32 bits.
    static std::optional<std::int32_t> ToInt32(std::string_view text);
    // "INF", "-INF", "NaN", or a decimal number with optional sign, fraction and exponent; "-0" is
    // negative zero.
    static std::optional<double> ToDouble(std::string_view text);
};

} // namespace Lumaloop::Common
