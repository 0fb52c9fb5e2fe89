#include "data/clock.hpp"
#include "dialing/zone_detection.hpp"
#include "ratetable/clock_digits.hpp"
#include "ratetable/homepage.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace brisomat {
namespace {

// The clock shows the time of the window's own time text, digit for digit, at every
// second of the day.
TEST(DigitalClock, ShowsEverySecondOfTheDay) {
    for (int sekunde = 0; sekunde < 24 * 3600; ++sekunde) {
        TZeitpunkt jetzt;
        jetzt.Stunde = sekunde / 3600;
        jetzt.Minute = sekunde / 60 % 60;
        jetzt.Sekunde = sekunde % 60;
        const std::array<int, 6> g = UhrZiffern(jetzt.ZeitText());
        const bool ziffern = std::all_of(g.begin(), g.end(), [](int z) { return z <= 9; });
        ASSERT_TRUE(ziffern) << jetzt.ZeitText();
        ASSERT_EQ(g[0] * 10 + g[1], jetzt.Stunde) << jetzt.ZeitText();
        ASSERT_EQ(g[2] * 10 + g[3], jetzt.Minute) << jetzt.ZeitText();
        ASSERT_EQ(g[4] * 10 + g[5], jetzt.Sekunde) << jetzt.ZeitText();
    }
}

TEST(DigitalClock, DamagedTimeTextShowsNoWrongDigits) {
    // Not a digit shows 0; a missing character a blank; the "-" its own glyph.
    EXPECT_EQ(UhrZiffern("-1: x:"),
              (std::array<int, 6>{GlyphStrich, 1, GlyphLeer, 0, GlyphLeer, GlyphLeer}));
    EXPECT_EQ(UhrZiffern(""), (std::array<int, 6>{GlyphLeer, GlyphLeer, GlyphLeer, GlyphLeer,
                                                  GlyphLeer, GlyphLeer}));
}

// The area codes a caption lists: "0152/62/72-74" is 0152, 0162, 0172, 0173 and 0174.
std::vector<std::string> CodesOfCaption(const std::string& caption) {
    const std::size_t auf = caption.find(" (");
    if (auf == std::string::npos || !caption.ends_with(')'))
        return {};
    std::stringstream teile(caption.substr(auf + 2, caption.size() - auf - 3));
    std::vector<std::string> codes;
    for (std::string teil; std::getline(teile, teil, '/');) {
        // The first code is written out; the others give only what follows its "01".
        const std::string vorne = codes.empty() ? "" : codes.front().substr(0, 2);
        const std::size_t strich = teil.find('-');
        const int von = std::stoi(vorne + teil.substr(0, strich));
        const int bis =
            strich == std::string::npos ? von : std::stoi(vorne + teil.substr(strich + 1));
        for (int code = von; code <= bis; ++code)
            codes.push_back("0" + std::to_string(code));
    }
    return codes;
}

// The zone list's mobile captions name each network; with the number ranges shown, they
// list exactly the codes the zone detection takes for that network.
TEST(MobileCaptions, NumberRangesAreTheCodesTheZoneDetectionUses) {
    const auto ohne = MobilBezeichnungen(false);
    const auto mit = MobilBezeichnungen(true);
    std::set<std::string> gezeigt;
    for (std::size_t i = 0; i < mit.size(); ++i) {
        const int zone = 4 + static_cast<int>(i);
        EXPECT_TRUE(mit[i].starts_with(ohne[i] + " (")) << mit[i];
        EXPECT_EQ(ohne[i].find('('), std::string::npos) << ohne[i];
        const std::vector<std::string> codes = CodesOfCaption(mit[i]);
        EXPECT_FALSE(codes.empty()) << mit[i];
        for (const std::string& code : codes) {
            EXPECT_EQ(ZoneErmitteln(code, "030", {}, {}).Tarifbereich, zone)
                << code << " of " << mit[i];
            gezeigt.insert(code);
        }
    }
    // And no mobile code of the detection is missing from the captions.
    for (int code = 150; code <= 179; ++code) {
        const std::string text = "0" + std::to_string(code);
        if (ZoneErmitteln(text, "030", {}, {}).Tarifbereich >= 4) {
            EXPECT_TRUE(gezeigt.count(text)) << text << " is not in any caption";
        }
    }
}

TEST(Homepage, OnlyWebAddressesAreOpened) {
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
