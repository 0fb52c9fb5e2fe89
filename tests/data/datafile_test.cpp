/*
 * Loads the provider data file from disk in good, damaged, oversized and missing form. Fixture
 * streams are packed into a scrambled container image, written to a temporary folder and read back
 * through DatenbestandLaden. The clock is fixed, so dated entries do not depend on the day of the
 * run. A failed load does not throw: it shows in the returned object through KeineDaten, empty
 * lists and the Fehler text.
 */
#include "build_paths.hpp"
#include "container/scrambler.hpp"
#include "container/zbstreams.hpp"
#include "data/files.hpp"
#include "data/loader.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/lzh_bomb.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

const TFesteUhr Heute{TZeitpunkt{2026, 12, 16, 10, 0, 0}};

TEST(Musterdaten, LoadWithTheBuiltInCounts) {
    const TDatenbestand d =
        DatenbestandLaden(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat", Heute);
    EXPECT_FALSE(d.KeineDaten());
    EXPECT_EQ(d.Festnetz.Count(), 31);
    EXPECT_EQ(d.Internet.Count(), 8);
    EXPECT_EQ(d.Laender.Laender.size(), 226u);
    EXPECT_EQ(d.Festnetz.GetDatenstand(), "20261201");
    EXPECT_EQ(d.Festnetz.Eintrag(0).Name, "Deutsche Telekom (ISDN)");
    // Providers are numbered 1 to n in list order, so zone defaults find their own line.
    for (int i = 0; i < d.Festnetz.Count(); ++i)
        EXPECT_EQ(d.Festnetz.Eintrag(i).Nummer, i + 1);
    EXPECT_EQ(d.Laender.Laender.front().Name, "Afghanistan");
    // Zeile is a zero-based line index, so 6 * 31 = 186 lines stand before the first country, 31
    // being the provider count checked above.
    EXPECT_EQ(d.Laender.Laender.front().Zeile, 6 * 31);
}

class DatendateiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() /
                 ("brisomat-daten-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since the folder name depends only on
        // the test name.
        fs::remove_all(Ordner);
        fs::create_directories(Ordner);
        Pfad = (Ordner / "Anbieter.dat").string();
    }
    void TearDown() override {
        // Permissions come back first, because an ordinary user cannot empty a folder without
        // write permission.
        fs::permissions(Ordner, fs::perms::owner_all);
        fs::remove_all(Ordner);
    }
    // Loads the file and checks that its bytes on disk did not change.
    TDatenbestand LadenUnveraendert() {
        const auto vorher = DateiLesen(Pfad);
        TDatenbestand d = DatenbestandLaden(Pfad, Heute);
        EXPECT_EQ(DateiLesen(Pfad), vorher);
        return d;
    }
    fs::path Ordner;
    std::string Pfad;
};

TEST_F(DatendateiTest, CompressedAndStoredReadAlikeFileStaysUnchanged) {
    for (const bool komprimiert : {true, false}) {
        ASSERT_TRUE(
            DateiErsetzen(Pfad, fixture::DatenDatei(fixture::KleinerDatensatz(), komprimiert)));
        fs::permissions(Pfad, fs::perms::owner_read); // read-only installs work as well
        const TDatenbestand d = LadenUnveraendert();
        // Without this the second round would stop at DateiErsetzen, which refuses to replace a
        // write-protected file.
        fs::permissions(Pfad, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(d.KeineDaten());
        EXPECT_EQ(d.Festnetz.Count(), 2);
        EXPECT_EQ(d.Festnetz.Eintrag(1).Name, "Deutsche Telekom (ISDN)");
        EXPECT_EQ(d.Internet.Count(), 2);
        EXPECT_EQ(d.Laender.Laender.size(), 3u);
        EXPECT_EQ(d.Festnetz.GetDatenstand(), "20261201");
    }
}

TEST_F(DatendateiTest, DamagedFilesGiveEmptyLists) {
    const std::string gut = fixture::DatenDatei(fixture::KleinerDatensatz());
    const struct {
        const char* Fall;
        std::string Bytes;
    } faelle[] = {
        {"leer", ""},
        {"abgeschnitten", gut.substr(0, gut.size() / 2)},
        {"nur Marken", gut.substr(0, 2)},
        {"Rauschen", std::string(4096, '\x5A')},
        {"falscher Schluessel",
         [&] {
             // A well-formed container scrambled with a different start key, so the loader's own
             // key turns it into noise.
             std::string b = ContainerSchreiben(fixture::KleinerDatensatz(), true, "");
             ScrambleBuffer(b, StartschluesselVorwahl);
             return b;
         }()},
        {"verschluesselt",
         [&] {
             // Here the start key fits, so descrambling works and the load has to fail on the
             // container's own encryption.
             std::string b = ContainerSchreiben(fixture::KleinerDatensatz(), true, "geheim");
             ScrambleBuffer(b, StartschluesselAnbieter);
             return b;
         }()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        ASSERT_TRUE(DateiErsetzen(Pfad, f.Bytes));
        const TDatenbestand d = LadenUnveraendert();
        EXPECT_TRUE(d.KeineDaten());
        EXPECT_EQ(d.Festnetz.Count(), 0);
        EXPECT_EQ(d.Internet.Count(), 0);
        EXPECT_TRUE(d.Laender.Zeilen.empty());
    }
    EXPECT_TRUE(DatenbestandLaden((Ordner / "fehlt.dat").string(), Heute).KeineDaten());
    // Trying to load a missing file must not create it.
    EXPECT_FALSE(fs::exists(Ordner / "fehlt.dat"));
}

// Each way the file can fail names what is wrong, for the one-line message of the caller.
TEST_F(DatendateiTest, ErrorSaysWhatIsWrongWithTheFile) {
    std::string bombe = "& " + fixture::LzhBombe(24); // 400 MB declared in 160 bytes
    ScrambleBuffer(bombe, StartschluesselAnbieter);
    // An honest image just over the limit is refused as well: the limit is the size.
    auto uebergross = fixture::KleinerDatensatz();
    // The padding alone fills ProviderDatenMax, so together with the other streams the image
    // exceeds it, however small the zeros compress.
    uebergross.push_back({"Polster", std::string(ProviderDatenMax, '\0')});
    const struct {
        const char* Fall;
        // Called inside the loop right before the load, because three of the cases write to the
        // same path and would overwrite each other if all were prepared in advance.
        std::function<std::string()> Anlegen; // returns the path to load
        const char* Fehler;
    } faelle[] = {
        {"fehlt", [&] { return (Ordner / "fehlt.dat").string(); }, "does not exist"},
        {"Ordner",
         [&] {
             fs::create_directories(Ordner / "Anbieter.dat.d");
             return (Ordner / "Anbieter.dat.d").string();
         },
         "is a directory"},
        {"Bombe",
         [&] {
             EXPECT_TRUE(DateiErsetzen(Pfad, bombe));
             return Pfad;
         },
         "is damaged (File is corrupt.)"},
        {"ueber der Grenze",
         [&] {
             EXPECT_TRUE(DateiErsetzen(Pfad, fixture::DatenDatei(uebergross)));
             return Pfad;
         },
         "is damaged (File is corrupt.)"},
        {"gut",
         [&] {
             EXPECT_TRUE(DateiErsetzen(Pfad, fixture::DatenDatei(fixture::KleinerDatensatz())));
             return Pfad;
         },
         ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        const TDatenbestand d = DatenbestandLaden(f.Anlegen(), Heute);
        EXPECT_EQ(d.Fehler, f.Fehler);
        // In these cases KeineDaten must agree with the message: only the good file, with an empty
        // Fehler, counts as having data.
        EXPECT_EQ(d.KeineDaten(), !std::string(f.Fehler).empty());
    }
}

TEST_F(DatendateiTest, MissingStreamEmptiesOnlyItsList) {
    auto streams = fixture::KleinerDatensatz();
    streams.pop_back(); // no "Laender"
    ASSERT_TRUE(DateiErsetzen(Pfad, fixture::DatenDatei(streams)));
    const TDatenbestand d = LadenUnveraendert();
    EXPECT_EQ(d.Festnetz.Count(), 2);
    EXPECT_EQ(d.Internet.Count(), 2);
    EXPECT_TRUE(d.Laender.Zeilen.empty());
    // One missing list is enough for KeineDaten, although both provider lists are filled. A caller
    // that looks at this flag alone would therefore treat usable lists as absent.
    EXPECT_TRUE(d.KeineDaten());
}

} // namespace
} // namespace brisomat
