/*
 * Converts booleans, 32-bit integers and doubles to and from their text in a document, independent
 * of the locale. The three readers share one path: trim, compare with the fixed words or check the
 * grammar by hand, and only then compute the value. Whatever does not fit ends in nullopt, so the
 * caller decides how to report it.
 */
#include "app/persistence/XmlConvert.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Lumaloop::Common {

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view whitespace = " \t\r\n";
    auto first = text.find_first_not_of(whitespace);
    // Empty and all-white text both come back empty, which each of the three readers then rejects.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]: the only forms that read as a number,
// so from_chars never sees its own extensions (inf, nan, hexadecimal).
bool IsDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, while ".", "+"
    // and "e5" stop here.
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

std::string XmlConvert::ToString(bool value)
{
    return value ? "true" : "false";
}

std::string XmlConvert::ToString(std::int32_t value)
{
    return std::to_string(value);
}

std::string XmlConvert::ToString(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    // to_chars writes no terminator, hence the string is built from result.ptr.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<bool> XmlConvert::ToBoolean(std::string_view text)
{
    text = Trim(text);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<std::int32_t> XmlConvert::ToInt32(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the 64-bit sum cannot overflow however long the text is.
        // The limit is one above the maximum to let 2147483648 through: with a minus it is the
        // smallest Int32, without one the test after the loop refuses it.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> XmlConvert::ToDouble(std::string_view text)
{
    text = Trim(text);
    if (text == "INF")
        return std::numeric_limits<double>::infinity();
    if (text == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (!IsDecimalNumber(text))
        return std::nullopt;
    // from_chars takes a leading minus but no plus. The text is not empty here, as IsDecimalNumber
    // has refused that.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond the range of double, such as 1e999, fails here instead of becoming infinity.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace Lumaloop::Common
