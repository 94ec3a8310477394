/*
 * Splits a URI into scheme, host and path and keeps an absolute form, or throws
 * UriFormatException. Text without "//" after the scheme is split by hand and has no host. Other
 * text goes into a libcurl URL handle, whose host is lower-cased and written back before the parts
 * are read out.
 */
#include "platform/network/Uri.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace Platform {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const noexcept { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const noexcept { curl_free(text); }
};

// Changes ASCII letters only, whatever the locale, so UTF-8 bytes pass unchanged.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return text;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) before the first colon; npos when there is none.
std::size_t SchemeLength(std::string_view text)
{
    // "mailto:a" gives 6; "1a:b" fails on its first character, and "a/b:c" stops at the slash
    // before a colon is found.
    if (text.empty() || !IsAsciiLetter(text[0]))
        return std::string_view::npos;
    std::size_t i = 1;
    while (i < text.size()
        && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    return i < text.size() && text[i] == ':' ? i : std::string_view::npos;
}

bool HasControlOrSpace(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// The text is left out of the message: URIs may carry credentials, and messages end up in the log.
[[noreturn]] void ThrowInvalid(const std::string& reason)
{
    throw UriFormatException("Invalid URI: " + reason);
}

// Gives an empty string for a part that is absent as well as for one that cannot be read. The text
// belongs to libcurl and must be released with curl_free.
std::string GetPart(CURLU* url, CURLUPart part)
{
    char* raw = nullptr;
    CURLUcode code = curl_url_get(url, part, &raw, 0);
    std::unique_ptr<char, TextDeleter> text(raw);
    if (code != CURLUE_OK)
        return {};
    return text.get();
}

} // namespace

Uri::Uri(std::string_view text)
{
    std::size_t schemeLength = SchemeLength(text);
    if (schemeLength == std::string_view::npos)
        ThrowInvalid("no scheme");
    std::string_view rest = text.substr(schemeLength + 1);

    // libcurl parses only the hierarchical form; "scheme:rest" (mailto:, custom protocols) is split here.
    if (!rest.starts_with("//")) {
        // Nothing is percent-encoded on this branch, so spaces and control characters are refused.
        if (rest.empty() || HasControlOrSpace(rest))
            ThrowInvalid("bad opaque part");
        scheme_ = Lower(std::string(text.substr(0, schemeLength)));
        // "mailto:a@b?subject=c" gives the path "a@b", while the absolute form keeps the query.
        path_ = std::string(rest.substr(0, rest.find_first_of("?#")));
        absoluteUri_ = scheme_ + ":" + std::string(rest);
        return;
    }

    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url)
        throw std::bad_alloc();
    // libcurl needs a terminating zero, which a string_view does not promise.
    std::string input(text);
    CURLUcode code = curl_url_set(
        url.get(), CURLUPART_URL, input.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE | CURLU_NO_AUTHORITY);
    if (code != CURLUE_OK)
        ThrowInvalid(curl_url_strerror(code));

    host_ = Lower(GetPart(url.get(), CURLUPART_HOST));
    // Written back so that the absolute form read below carries the lower-case host too.
    if (!host_.empty() && curl_url_set(url.get(), CURLUPART_HOST, host_.c_str(), 0) != CURLUE_OK)
        ThrowInvalid("bad host");
    scheme_ = GetPart(url.get(), CURLUPART_SCHEME);
    path_ = GetPart(url.get(), CURLUPART_PATH);
    absoluteUri_ = GetPart(url.get(), CURLUPART_URL);
    if (absoluteUri_.empty())
        ThrowInvalid("cannot be rebuilt");
}

} // namespace Platform
