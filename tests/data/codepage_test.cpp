#include "data/codepage.hpp"

#include <gtest/gtest.h>
#include <string>

namespace brisomat {
namespace {

// Every byte of the code page: the capitals below fold to the small letters at the same
// place, everything else (digits, ß, µ, ×, ÷, the small letters themselves) stays.
TEST(CaseFold, WholeUpperLowerTableOfTheCodePage) {
    const std::string gross = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F"
                              "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                              "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE";
    const std::string klein = "abcdefghijklmnopqrstuvwxyz\x9A\x9C\x9E\xFF"
                              "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
                              "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE";
    ASSERT_EQ(gross.size(), klein.size());
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto stelle = gross.find(static_cast<char>(byte));
        const unsigned char erwartet =
            stelle == std::string::npos ? byte : static_cast<unsigned char>(klein[stelle]);
        EXPECT_EQ(KleinCp1252(byte), erwartet) << "byte " << b;
    }
}

TEST(CaseFold, EqualIgnoringCase) {
    EXPECT_TRUE(GleichOhneFall("Fenstergr\xD6\xDF"
                               "e",
                               "FENSTERGR\xF6\xDF"
                               "E"));
    EXPECT_TRUE(GleichOhneFall("\x9F", "\xFF"));
    EXPECT_FALSE(GleichOhneFall("\xD7", "\xF7")); // × and ÷ are no letters
    EXPECT_FALSE(GleichOhneFall("ab", "abc"));
    EXPECT_FALSE(GleichOhneFall("\xDF", "SS"));
}

} // namespace
} // namespace brisomat
