/*
 * Checks the small text helpers one by one, mostly with tables of inputs and expected results:
 * cutting fields at a separator, durations, the names of billing intervals, padding and number
 * formats. The helpers share no state, so the tests can run in any order. Many rows pin down what
 * happens with empty or unusual input, because the results go on as plain text without an error.
 */
#include "data/convert.hpp"
#include "data/text.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// Vor and VorOderGanz differ only when the separator is missing: for "Name" the first is empty and
// the second is the whole text. With "#Rest" the separator is there, so both are empty.
struct FeldFall {
    std::string Text, Vor, Nach, VorOderGanz;
};

TEST(Feldschnitt, BeforeAfterAndBeforeOrWhole) {
    const FeldFall faelle[] = {
        {"12#Name", "12", "Name", "12"},
        {"Name", "", "Name", "Name"},
        {"12#", "12", "", "12"},
        {"#Rest", "", "Rest", ""},
        {"", "", "", ""},
        {"a#b#c", "a", "b#c", "a"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Text);
        EXPECT_EQ(TextVor("#", f.Text), f.Vor);
        EXPECT_EQ(TextNach("#", f.Text), f.Nach);
        EXPECT_EQ(TextVorOderGanz("#", f.Text), f.VorOderGanz);
    }
}

// The cut is made at the first "#" and skips one character, so the second "#" stays in the result.
TEST(Feldschnitt, MultiCharacterSeparatorUsesOnlyItsFirstCharacter) {
    EXPECT_EQ(TextNach("##", "ab##cd"), "#cd");
}

TEST(Texthelfer, TwoDigitsAndRemovingCharacters) {
    // One zero is put in front of a text shorter than two characters, so the empty text becomes
    // "0" and not "00".
    EXPECT_EQ(Zweistellig(""), "0");
    EXPECT_EQ(Zweistellig("7"), "07");
    EXPECT_EQ(Zweistellig("12"), "12");
    EXPECT_EQ(Zweistellig("123"), "123");
    EXPECT_EQ(ZeichenEntfernen("-", "0-1-2"), "012");
    // The argument is not taken as a set of characters: "--" does not occur in the text, so the
    // single dashes stay.
    EXPECT_EQ(ZeichenEntfernen("--", "0-1-2"), "0-1-2");
    EXPECT_EQ(ZeichenEntfernen("", "0-1"), "0-1");
}

TEST(Dauer, SecondsAndSplit) {
    // 1 * 3600 + 2 * 60 + 5 = 3725. An empty field is an error and does not count as zero.
    EXPECT_EQ(DauerInSekunden("1", "2", "5"), 3725);
    EXPECT_THROW(DauerInSekunden("", "2", "5"), EConvertError);
    EXPECT_THROW(DauerInSekunden("1", "x", "5"), EConvertError);
    const struct {
        int Sekunden;
        const char *H, *M, *S;
    } faelle[] = {{3725, "1", "2", "5"},
                  {59, "0", "0", "59"},
                  {3600, "1", "0", "0"},
                  {3599, "0", "59", "59"},
                  {0, "0", "0", "0"}};
    for (const auto& f : faelle) {
        // The parts come back without leading zeros, and 3599 and 3600 lie on both sides of the
        // step to a full hour.
        const TDauerTexte t = SekundenZerlegen(f.Sekunden);
        EXPECT_EQ(t.Stunden, f.H) << f.Sekunden;
        EXPECT_EQ(t.Minuten, f.M) << f.Sekunden;
        EXPECT_EQ(t.Sekunden, f.S) << f.Sekunden;
    }
}

TEST(TaktText, ShortAndLongForm) {
    const struct {
        const char *Code, *Kurz, *Lang;
    } faelle[] = {
        {"1#1", "     -      1/1", "Sekundentakt"},
        {"1#60", "     -    60/60", "60/60"},
        {"60#15", "   -    60/15", "60/15"},
        {"120#120", "     -  120/120", "2-Minutentakt"},
        {"60#240", "     -    60/240", ""},
        {"150#150", "     -  150/150", ""},
        {"0#0,12", "", "Zeittakt"},
        {"0#0.07", "", ""},
        {"60#60 ", "", ""},
        {"", "", ""},
    };
    // The two forms are independent: "60#240" has only a short one and "0#0,12" only a long one.
    // The code must match exactly, since one trailing blank in "60#60 " leaves both empty.
    for (const auto& f : faelle) {
        EXPECT_EQ(TaktText(f.Code, false), f.Kurz) << f.Code;
        EXPECT_EQ(TaktText(f.Code, true), f.Lang) << f.Code;
    }
}

TEST(Texthelfer, PaddingMultiplesHtmlAndSeparators) {
    // A text shorter than the width ends up one character beyond it: "ab" with 5 gets four blanks
    // and is six long. A text that already has the width is left alone.
    EXPECT_EQ(Auffuellen("ab", 5, " "), "ab    ");
    EXPECT_EQ(Auffuellen("abcde", 5, " "), "abcde");
    EXPECT_EQ(Auffuellen("", 2, "-"), "---");
    // Rounds up to the next multiple, here 3 * 60, and leaves exact multiples as they are. A step
    // of 0 returns the value unchanged instead of dividing by it.
    EXPECT_EQ(AufVielfaches(125, 60), 180);
    EXPECT_EQ(AufVielfaches(120, 60), 120);
    EXPECT_EQ(AufVielfaches(125, 0), 125);
    EXPECT_EQ(AufVielfaches(0, 60), 0);
    EXPECT_EQ(HTMLFontTag({"k", "Arial", "2"}, "x<y"),
              "<font class=\"k\" face=\"Arial\" size=\"2\">x<y</font>");
    EXPECT_EQ(Dezimaltrenner(".", "0.05"), "0.05");
    // StrToFloat reads the converted text, so a decimal comma in the data has to become a point
    // first.
    EXPECT_EQ(StrToFloat(Dezimaltrenner(".", "0,05")), 0.05);
    EXPECT_EQ(StrToFloat(Dezimaltrenner(".", "1")), 1.0);
}

} // namespace
} // namespace brisomat
