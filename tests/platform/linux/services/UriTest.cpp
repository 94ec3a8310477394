#include "platform/network/Uri.h"

#include <gtest/gtest.h>

using Platform::Uri;
using Platform::UriFormatException;

namespace {

struct Parsed {
    const char* text;
    const char* absoluteUri;
    const char* scheme;
    const char* host;
    const char* path;
};

void PrintTo(const Parsed& value, std::ostream* out)
{
    *out << value.text;
}

class UriParsing : public ::testing::TestWithParam<Parsed> { };

TEST_P(UriParsing, NormalisesAsTheWebDoes)
{
    const Parsed& expected = GetParam();
    Uri uri(expected.text);
    EXPECT_EQ(uri.AbsoluteUri(), expected.absoluteUri);
    EXPECT_EQ(uri.SchemeName(), expected.scheme);
    EXPECT_EQ(uri.Host(), expected.host);
    EXPECT_EQ(uri.AbsolutePath(), expected.path);
}

INSTANTIATE_TEST_SUITE_P(Uri, UriParsing,
    ::testing::Values(Parsed { "HTTP://Media.Example.COM/a b/../clip.mp4?v=1#t",
                          "http://media.example.com/clip.mp4?v=1#t", "http", "media.example.com", "/clip.mp4" },
        Parsed { "https://example.com/videos/", "https://example.com/videos/", "https", "example.com", "/videos/" },
        Parsed { "http://example.com", "http://example.com/", "http", "example.com", "/" },
        Parsed {
            "http://127.0.0.1:8080/x%20y.mp4", "http://127.0.0.1:8080/x%20y.mp4", "http", "127.0.0.1", "/x%20y.mp4" },
        Parsed { "http://example.com/caf\xc3\xa9.mp4", "http://example.com/caf%c3%a9.mp4", "http", "example.com",
            "/caf%c3%a9.mp4" },
        // The companion program's protocol: scheme and an empty rest.
        Parsed { "Lumaloop.Wpf.Protocol://", "lumaloop.wpf.protocol:///", "lumaloop.wpf.protocol", "", "/" },
        // Activation URIs: the keyword test looks at the normalised form.
        Parsed { "lumaloop://QuilSettings/open", "lumaloop://quilsettings/open", "lumaloop", "quilsettings", "/open" },
        Parsed {
            "lumaloop:quilsettings?from=menu", "lumaloop:quilsettings?from=menu", "lumaloop", "", "quilsettings" }));

TEST(Uri, RefusesWhatIsNotAnAbsoluteUri)
{
    for (const char* text : { "", "clip.mp4", "/home/kiosk/clip.mp4", "://example.com", "1http://example.com",
             "http://exa mple.com/", "lumaloop: settings", "lumaloop:" })
        EXPECT_THROW(Uri { text }, UriFormatException) << text;
}

TEST(Uri, MessagesLeaveTheTextOut)
{
    try {
        Uri uri("http://user:secret@exa mple.com/");
        FAIL();
    } catch (const UriFormatException& error) {
        EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
    }
}

} // namespace
