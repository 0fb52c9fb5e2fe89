#include "ratetable/homepage.hpp"
#include "ratetable/clock_digits.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(Digitaluhr, ZiffernAusDerZeit) {
    EXPECT_EQ(UhrZiffern("9:05:07"), (std::array<int, 6>{0, 9, 0, 5, 0, 7}));
    EXPECT_EQ(UhrZiffern("23:59:59"), (std::array<int, 6>{2, 3, 5, 9, 5, 9}));
    EXPECT_EQ(UhrZiffern("0.00.00"), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
    // Not a digit shows 0; a missing character a blank.
    EXPECT_EQ(UhrZiffern("-1: x:"),
              (std::array<int, 6>{GlyphStrich, 1, GlyphLeer, 0, GlyphLeer, GlyphLeer}));
}

TEST(Zonennamen, MobilMitUndOhneNummernbereiche) {
    EXPECT_EQ(MobilBezeichnungen(false)[0], "T-Mobile");
    EXPECT_EQ(MobilBezeichnungen(true)[1], "Vodafone (0152/62/72-74)");
    EXPECT_EQ(MobilBezeichnungen(true)[3], "o2-Genion (0159/76/79)");
}

TEST(Homepage, NurWebAdressenWerdenGeoeffnet) {
    const struct {
        const char* Eingabe;
        const char* Adresse; // nullptr: refused
    } faelle[] = {
        {"http://www.example.com/", "http://www.example.com/"},
        {"HTTPS://example.org/tarife?x=1", "HTTPS://example.org/tarife?x=1"},
        {"www.example.net", "http://www.example.net"},
        {" www.example.net/a ", "http://www.example.net/a"},
        {"example.com:8080/tarif", "http://example.com:8080/tarif"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:info@example.com", nullptr},
        {"C:\\Windows\\calc.exe", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"../etc", nullptr},
        {"http://", nullptr},
        {"www.example.com/a b", nullptr},
        {"", nullptr},
    };
    for (const auto& f : faelle) {
        const auto adresse = HomepageAdresse(f.Eingabe);
        if (f.Adresse)
            EXPECT_EQ(adresse.value_or("<abgelehnt>"), f.Adresse) << f.Eingabe;
        else
            EXPECT_FALSE(adresse.has_value()) << f.Eingabe;
    }
}

} // namespace
} // namespace brisomat
