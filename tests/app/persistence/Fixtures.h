#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace Lumaloop::Testing {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// The golden documents, written by hand. The settings document holds the digest of the shipped default
// password; a build with another one expects that password's digest in its place.
inline std::string DefaultSettingsDocument()
{
    std::string text = ReadFile(LUMALOOP_TEST_FIXTURES "/DefaultSettings.settings");
    const std::string shipped = "d404559f602eab6fd602ac7680dacbfaadd13630335e951f097af3900e9de176"
                                "b6db28512f2e000b9d04fba5133e8b1c6e8df59db3a8ab9d60be4b97cc9e81db";
    auto at = text.find(shipped);
    if (at != std::string::npos)
        text.replace(at, shipped.size(), LUMALOOP_TEST_DEFAULT_PASSWORD_DIGEST);
    return text;
}

inline std::string DefaultMediaPlayerDocument()
{
    return ReadFile(LUMALOOP_TEST_FIXTURES "/MediaPlayerSettings.txt");
}

} // namespace Lumaloop::Testing
