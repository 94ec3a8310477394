/*
 * Compares SHA512::EncryptString with known digests. The result is 128 lower-case hex digits
 * computed from the text's bytes, and absent text hashes like empty text.
 */
#include "app/model/SHA512.h"

#include <gtest/gtest.h>

using Lumaloop::Common::SHA512;

namespace {

// Digests from an independent SHA-512 implementation.
constexpr const char* EmptyDigest = "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                                    "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";
constexpr const char* AbcDigest = "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                  "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";

} // namespace

TEST(SHA512, DigestIsLowerCaseHexOfTheUtf8Bytes)
{
    struct Case {
        std::optional<std::string> text;
        std::string digest;
    } cases[] = {
        { std::nullopt, EmptyDigest },
        { "", EmptyDigest },
        { "abc", AbcDigest },
        // "é" is two UTF-8 bytes, C3 A9.
        { "\xC3\xA9",
            "9e2ad28633f24451bd4f3c1cb20586a21a44c3aeedbdc01b9cc8fa72917ea7bd"
            "689c82b8bf1fef89b911cf8cc46fa2c1ccc10087b2094fd4d3350ecd88526a2c" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SHA512::EncryptString(c.text), c.digest) << c.text.value_or("(absent)");
}

TEST(SHA512, ComparisonIsExactAndCaseSensitive)
{
    EXPECT_NE(SHA512::EncryptString("Secret"), SHA512::EncryptString("secret"));
    std::string upper = AbcDigest;
    // Upper case changes the letters a to f and keeps the digits, so the text differs although it
    // stands for the same bytes. The cast to unsigned char is needed because std::toupper is
    // undefined for negative values other than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(SHA512::EncryptString("abc"), upper);
}
