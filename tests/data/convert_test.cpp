/*
 * Pins down how texts become numbers, how amounts become texts, and how Windows-1252 and UTF-8
 * convert into each other. Integers and decimals follow different rules for blanks and prefixes,
 * but both report bad input with EConvertError. One test switches the numeric locale of the whole
 * process and has to put it back for the tests after it.
 */
#include "data/codepage.hpp"
#include "data/convert.hpp"

#include <clocale>
#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(Zahlen, ReadingIntegers) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -7"), -7);
    EXPECT_EQ(StrToInt("0x1F"), 31);
    EXPECT_EQ(StrToInt("$10"), 16);
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    // Blanks may lead an integer but not follow it, while StrToFloat accepts both. One more than
    // INT64_MAX throws instead of wrapping round.
    for (const char* falsch : {"", "abc", "1 ", "12a", "0x", "9223372036854775808", "--1"})
        EXPECT_THROW(StrToInt64(falsch), EConvertError) << falsch;
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

// A decimal-comma locale must not change how "0.05" reads or how amounts are written.
TEST(Zahlen, DecimalPointUnderAGermanLocale) {
    const char* vorher = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string gemerkt = vorher ? vorher : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/deps.sh installs it)";
    const double gelesen = StrToFloat("0.05");
    const std::string geschrieben = FormatBetrag(4.2, 3);
    // Restored ahead of the comparisons, so they and later tests run under the previous locale.
    std::setlocale(LC_NUMERIC, gemerkt.c_str());
    EXPECT_DOUBLE_EQ(gelesen, 0.05);
    EXPECT_EQ(geschrieben, "4.200");
}

TEST(Zahlen, DecimalsWithPoint) {
    EXPECT_DOUBLE_EQ(StrToFloat(" 1.5 "), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-2"), -2.0);
    EXPECT_DOUBLE_EQ(StrToFloat("1e2"), 100.0);
    EXPECT_DOUBLE_EQ(StrToFloat(".5"), 0.5);
    for (const char* falsch : {"", "0,05", "abc", "1.2.3", "inf", "nan", "0x10", "1e", "."})
        EXPECT_THROW(StrToFloat(falsch), EConvertError) << falsch;
}

// A value that rounds to zero loses its sign: -0.0001 gives 0.000, while -0.0625 moves away from
// zero to -0.063.
TEST(Zahlen, AmountRoundsTo15DigitsThenHalfUp) {
    const struct {
        double Wert;
        int Stellen, Ganz;
        const char* Text;
    } faelle[] = {
        {75.0 / 60 * 0.05, 3, 1, "0.063"}, // 0.0625 give or take a bit
        {0.0624999, 3, 1, "0.062"},
        {0.0625, 3, 1, "0.063"},
        {4.2, 3, 1, "4.200"},
        {61.0 / 60 * 0.05, 3, 1, "0.051"},
        {0.0005, 3, 1, "0.001"},
        {0.0004999, 3, 1, "0.000"},
        {1.0005, 3, 1, "1.001"}, // 1.000499999… in binary, 1.00050000000000 in 15 digits
        {9.9995, 3, 1, "10.000"},
        {0.1, 4, 1, "0.1000"},
        {1.5, 3, 3, "001.500"},
        {123.4567, 3, 3, "123.457"},
        {-0.0625, 3, 1, "-0.063"},
        {-0.0001, 3, 1, "0.000"},
        {0, 3, 1, "0.000"},
        {1234567.0, 0, 1, "1234567"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FormatBetrag(f.Wert, f.Stellen, f.Ganz), f.Text) << f.Wert;
}

TEST(Codepage, EuroAndUmlautsThereAndBack) {
    const std::string cp1252 = "Kosten in \x80uro, Fenstergr\xF6\xDF"
                               "e \x84"
                               "a\x93";
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    EXPECT_EQ(utf8, "Kosten in \xE2\x82\xACuro, Fenstergr\xC3\xB6\xC3\x9F"
                    "e \xE2\x80\x9E"
                    "a\xE2\x80\x9C");
    EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
    // Bytes such as 0x81 and 0x8D, which Windows-1252 leaves undefined, are in this range and must
    // survive the round trip too.
    std::string alle;
    for (int b = 1; b < 256; ++b)
        alle += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(alle)), alle);
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?"); // not in the code page
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");       // cut sequence
}

} // namespace
} // namespace brisomat
