#pragma once

#include "platform/Exception.h"

#include <string>
#include <string_view>

namespace Platform {

class UriFormatException : public ArgumentException {
    using ArgumentException::ArgumentException;
};

// An absolute URI, parsed once and immutable. Hierarchical URIs ("scheme://host/path?query#fragment") are
// normalised as the web does: scheme and host in lower case, dot segments removed, spaces and non-ASCII
// characters percent-escaped, an empty path becoming "/". Opaque ones ("scheme:rest") keep their rest.
// A plain value: copies are independent and safe to read from any thread.
class Uri {
public:
    // Throws UriFormatException for text that is not an absolute URI.
    explicit Uri(std::string_view text);

    // The whole normalised URI.
    const std::string& AbsoluteUri() const noexcept { return absoluteUri_; }
    const std::string& SchemeName() const noexcept { return scheme_; }
    // Empty when the URI has no authority.
    const std::string& Host() const noexcept { return host_; }
    // The path in its percent-escaped form, without query and fragment.
    const std::string& AbsolutePath() const noexcept { return path_; }

private:
    std::string absoluteUri_;
    std::string scheme_;
    std::string host_;
    std::string path_;
};

} // namespace Platform
