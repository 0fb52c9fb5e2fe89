// The area-code list in both layouts and the zone detection over it: precedence of the
// own code, the mobile codes, the list and long distance; foreign calls; errors.
#include "container/scrambler.hpp"
#include "data/files.hpp"
#include "dialing/area_codes.hpp"
#include "dialing/zone_detection.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Both layouts end up in one form: the count of near-zone lines, those lines, then the Region 50
// lines. A raw file begins with a capital O, has three heading lines, and separates the blocks
// with an empty line and a region heading. In the first case two codes stand before the empty
// line, so the result starts with "2" and 0721 follows as Region 50.
TEST(Vorwahlliste, BothLayoutsAndMalformedFiles) {
    struct Fall {
        const char* Name;
        std::vector<std::string> Datei;
        TVorwahlliste Erwartet;
    } faelle[] = {
        {"raw example",
         {"Ortsnetze", "x", "y", "0761", "0762", "", "Region 50", "0721"},
         {"2", "0761", "0762", "0721"}},
        {"raw with an empty near zone",
         {"O", "x", "y", "", "Region", "0721 Karlsruhe"},
         {"0", "0721 Karlsruhe"}},
        {"raw without the empty line: near zone only",
         {"O", "x", "y", "0761", "0762"},
         {"2", "0761", "0762"}},
        {"raw heading alone", {"O"}, {"0"}},
        {"compact as it is", {"1", "0561 Kassel", "05601"}, {"1", "0561 Kassel", "05601"}},
        {"compact count 0: all Region 50", {"0", "0561", "05601"}, {"0", "0561", "05601"}},
        {"compact count beyond the lines", {"7", "0561", "05601"}, {"2", "0561", "05601"}},
        {"first line no number", {"Vorwahlen", "0561"}, {}},
        {"first line empty", {"", "0561"}, {}},
        {"negative count", {"-1", "0561"}, {}},
        {"lower-case o is no raw heading", {"ortsnetze", "0561"}, {}},
        {"empty file", {}, {}},
    };
    // A count beyond the end is cut to the lines present, so 7 with two codes becomes 2. A
    // negative or non-numeric first line makes the whole list empty.
    for (const auto& f : faelle)
        EXPECT_EQ(VorwahllisteAusZeilen(f.Datei), f.Erwartet) << f.Name;
}

// Gives each test two real folders, a and b, to place area-code files in, and removes them
// afterwards.
class VorwahlDateien : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number in the name keeps test programs running at the same time out of each
        // other's folders.
        Ordner = fs::temp_directory_path() / ("brisomat-vorwahl-" + std::to_string(::getpid()));
        fs::create_directories(Ordner / "a");
        fs::create_directories(Ordner / "b");
    }
    void TearDown() override { fs::remove_all(Ordner); }
    std::string Pfad(const std::string& name) const { return (Ordner / name).string(); }
    fs::path Ordner;
};

TEST_F(VorwahlDateien, ReadUnscrambledInMemoryAndNeverWritten) {
    // Mixes CRLF, a lone CR and a lone LF, each of which must end a line. Read that way, line four
    // is the near-zone entry and the empty line after it closes the block, which gives a count of
    // 1.
    std::string bytes = "O\r\nx\ry\n0561 Kassel\r\n\r\nRegion\r\n05622\r\n";
    // Scrambles the text in place, so from here on bytes is exactly what lies on disk.
    ScrambleBuffer(bytes, StartschluesselVorwahl);
    ASSERT_TRUE(DateiErsetzen(Pfad("a/Vorwahl.dat"), bytes));
    EXPECT_EQ(VorwahllisteLaden(Pfad("a/Vorwahl.dat")),
              (TVorwahlliste{"1", "0561 Kassel", "05622"}));
    // Loading must leave the file scrambled, byte for byte as it was written.
    EXPECT_EQ(DateiLesen(Pfad("a/Vorwahl.dat")), bytes);

    EXPECT_TRUE(VorwahllisteLaden(Pfad("b/Vorwahl.dat")).empty());
    EXPECT_FALSE(fs::exists(Pfad("b/Vorwahl.dat"))); // a missing file is not created
}

TEST_F(VorwahlDateien, FirstFolderHoldingTheFileWins) {
    // The folders end in a slash because the result is expected to be the folder text followed
    // directly by the file name.
    const std::string a = Pfad("a/"), b = Pfad("b/");
    EXPECT_EQ(VorwahlDateiFinden({a, b}), "");
    // An empty file is enough: the search goes by existence, not by content.
    ASSERT_TRUE(DateiErsetzen(b + "Vorwahl.dat", ""));
    EXPECT_EQ(VorwahlDateiFinden({a, b}), b + "Vorwahl.dat");
    // Both folders now hold the file, so the order of the list decides.
    ASSERT_TRUE(DateiErsetzen(a + "Vorwahl.dat", ""));
    EXPECT_EQ(VorwahlDateiFinden({a, b}), a + "Vorwahl.dat");
}

// The order matters, as results name a country by its index: 0043 is 1, and 001 stands at both 2
// and 3 so that a tie can be tested.
TAusland Laender() {
    TAusland laender;
    for (const auto& [vorwahl, name] : {std::pair{"0093", "Afghanistan"},
                                        {"0043", "Oesterreich"},
                                        {"001", "Kanada"},
                                        {"001", "USA"}}) {
        TLand land;
        land.Vorwahl = vorwahl;
        land.Name = name;
        laender.Laender.push_back(land);
    }
    return laender;
}

TEST(Zonenerkennung, ZoneAndCountryByPrecedence) {
    // The count 3 makes "0561 Kassel", "0171" and "  0762" the near zone, and the remaining four
    // lines are Region 50. 0561 stands in both blocks and 0171 is also a mobile code, which lets
    // the cases test precedence.
    const TVorwahlliste liste{"3",     "0561 Kassel", "0171", "  0762", "0761 Freiburg",
                              "05601", "0561",        "030"};
    const TAusland laender = Laender();
    // Zone 0 is the own code, 1 the near zone, 2 Region 50, 3 everything else, and 4 to 7 the
    // mobile codes. Land is an index into the countries, or -1 for none.
    struct Fall {
        const char* Eingabe;
        const char* Eigene;
        int Zone;
        int Land;
    } faelle[] = {
        {"0561", "0721", 1, -1},  // near zone, the place name is not compared
        {"05601", "0721", 2, -1}, // Region 50
        {"0561 ", "0721", 1, -1}, // in both blocks: near zone; blanks removed
        {"0761", "0721", 2, -1},  // entry with a place name
        {"0762", "0721", 3, -1},  // a line starting with a blank never matches
        {"030", "0721", 2, -1},   // list comparison as text
        {"30", "0721", 3, -1},    // ... so 30 is not 030
        {"0171", "0721", 4, -1},  // mobile over the near-zone list
        {"0171", "0171", 0, -1},  // own code over mobile
        {"30", "030", 0, -1},     // own code compared as integer
        {"0 3 0", "03 0", 0, -1}, // blanks removed on both sides
        {"0152", "0721", 5, -1},
        {"0178", "0721", 6, -1},
        {"0159", "0721", 7, -1},
        {"0160", "0721", 4, -1},
        {"0150", "0721", 3, -1},
        {"0043", "0721", 3, 1},    // foreign: a country with exactly this code
        {"0043", "0043", 0, 1},    // the zone is decided independently
        {"001", "0721", 3, 2},     // the first country with the code
        {"0099", "0721", 3, -1},   // no such country
        {"00800", "0721", 3, -1},  // free call: national
        {"0043 1", "0721", 3, -1}, // "00431" is no dial code of the table
    };
    // The own code is compared as a number, so 30 and 030 are equal there, while list entries are
    // compared as text and 30 misses the entry 030.
    for (const auto& f : faelle) {
        const TZonenEntscheidung e = ZoneErmitteln(f.Eingabe, f.Eigene, liste, laender);
        EXPECT_FALSE(e.Leer) << f.Eingabe;
        EXPECT_EQ(e.Fehler, "") << f.Eingabe;
        EXPECT_FALSE(e.HinweisEigeneVorwahl) << f.Eingabe;
        EXPECT_EQ(e.Tarifbereich, f.Zone) << f.Eingabe << " / " << f.Eigene;
        EXPECT_EQ(e.Land, f.Land) << f.Eingabe;
        // The flag marks a foreign call even when no country matches, as with 0099. Only 00800 is
        // exempt among the inputs starting with 00.
        EXPECT_EQ(e.AuslandGefragt,
                  std::string(f.Eingabe).starts_with("00") && std::string(f.Eingabe) != "00800")
            << f.Eingabe;
    }
}

TEST(Zonenerkennung, WithoutListEverythingIsLongDistance) {
    const TZonenEntscheidung e = ZoneErmitteln("0561", "0721", {}, {});
    EXPECT_EQ(e.Tarifbereich, TarifbereichFern);
    // The mobile zones do not come from the list, so 0171 is still 4 without one.
    EXPECT_EQ(ZoneErmitteln("0171", "0721", {}, {}).Tarifbereich, 4);
}

TEST(Zonenerkennung, MissingOwnCodeAsksForItAndStillDecides) {
    const TVorwahlliste liste{"1", "0561"};
    // Absent, empty and blank all count as no own code.
    for (const std::optional<std::string>& eigene :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("   ")}) {
        const TZonenEntscheidung e = ZoneErmitteln("0561", eigene, liste, {});
        EXPECT_TRUE(e.HinweisEigeneVorwahl) << '"' << eigene.value_or("(missing)") << '"';
        // The hint does not stop the decision: 0561 is still found in the near zone.
        EXPECT_EQ(e.Tarifbereich, TarifbereichNahbereich);
    }
}

TEST(Zonenerkennung, EmptyInputAndConversionErrors) {
    EXPECT_TRUE(ZoneErmitteln("  ", std::nullopt, {}, {}).Leer);
    // Blank input ends the matter before the own code is looked at, so no hint is given although
    // it is missing.
    EXPECT_FALSE(ZoneErmitteln("  ", std::nullopt, {}, {}).HinweisEigeneVorwahl);
    // The quoted text in each error is the input after blanks are removed, so "07 2x" is reported
    // as '072x'. 02147483648 is one more than the largest 32-bit integer, 2147483647, and fails
    // like any other malformed number.
    struct Fall {
        const char* Eingabe;
        std::optional<std::string> Eigene;
        const char* Fehler;
    } faelle[] = {
        {"0561-1", "0721", "'0561-1' is not a valid integer value"},
        {"abc", std::nullopt, "'abc' is not a valid integer value"}, // before the hint
        {"02147483648", "0721", "'02147483648' is not a valid integer value"},
        {"0561", "07 2x", "'072x' is not a valid integer value"},
        // Area codes are digits only: no sign, no hexadecimal.
        {" -30", "0721", "'-30' is not a valid integer value"},
        {" +0171", "0721", "'+0171' is not a valid integer value"},
        {"$1F", "0721", "'$1F' is not a valid integer value"},
        {"0x1F", "0721", "'0x1F' is not a valid integer value"},
        {"0561", "+0561", "'+0561' is not a valid integer value"},
    };
    for (const auto& f : faelle) {
        const TZonenEntscheidung e = ZoneErmitteln(f.Eingabe, f.Eigene, {}, Laender());
        EXPECT_EQ(e.Fehler, f.Fehler);
        // An error leaves the other flags unset, even for "abc", where the own code is missing as
        // well.
        EXPECT_FALSE(e.HinweisEigeneVorwahl) << f.Eingabe;
        EXPECT_FALSE(e.AuslandGefragt) << f.Eingabe;
    }
}

} // namespace
} // namespace brisomat
