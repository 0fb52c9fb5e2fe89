/*
 * Runs TIniDatei against real files in a temporary folder and checks typed reads, defaults and the
 * exact bytes that UpdateFile leaves on disk. A test puts raw text in place with Schreiben, opens
 * a TIniDatei on Pfad, reads or writes values, saves with UpdateFile and compares the file through
 * DateiLesen. The starting text has to be on disk before the object is constructed. Umlauts are
 * escaped single bytes, so the comparisons do not depend on the encoding of the source.
 */
#include "data/files.hpp"
#include "settings/ini_file.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

class IniDateiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner =
            fs::temp_directory_path() /
            ("brisomat-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test name keeps the folders of this fixture's tests apart. Leftovers of an aborted
        // run under the same name are cleared first, because some tests count the entries in the
        // folder.
        fs::remove_all(Ordner);
        fs::create_directories(Ordner);
        Pfad = (Ordner / "Kalvino.ini").string();
    }
    void TearDown() override { fs::remove_all(Ordner); }
    // ASSERT_TRUE needs a function returning void. If it fails, it leaves this helper, not the
    // calling test.
    void Schreiben(const std::string& text) { ASSERT_TRUE(DateiErsetzen(Pfad, text)); }

    fs::path Ordner;
    std::string Pfad;
};

TEST_F(IniDateiTest, MissingFileGivesDefaultsAndIsCreatedByTheFirstWrite) {
    TIniDatei ini(Pfad);
    // "ERROR" is the text for a missing Festnetz key; AuswahlAnwenden takes it as "leave the
    // selection unchanged".
    EXPECT_EQ(ini.ReadString(Einstellung::Festnetz), "ERROR");
    EXPECT_EQ(ini.ReadInteger(Einstellung::DauerMin), 10);
    EXPECT_EQ(ini.ReadInteger(Einstellung::FensterWidth), 571);
    EXPECT_TRUE(ini.ReadBool(Einstellung::Farbig));
    EXPECT_FALSE(ini.ReadBool(Einstellung::Fenstergroesse));
    EXPECT_EQ(ini.ReadString(Einstellung::Prefix), "0");
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(fs::exists(Pfad)); // nothing written, nothing created
    ini.WriteBool(Einstellung::Fenstergroesse, true);
    ASSERT_TRUE(ini.UpdateFile());
    // The literal is split because a hex escape takes in every hex digit that follows: "\xDFe"
    // would be one oversized escape.
    EXPECT_EQ(DateiLesen(Pfad).value(), "[Diverses]\r\nFenstergr\xF6\xDF"
                                        "e=1\r\n");
}

TEST_F(IniDateiTest, KeysIgnoreCaseUmlautsToo) {
    // \xD6 is the capital of \xF6, while \xDF stands the same in both spellings.
    Schreiben("[diverses]\r\nFENSTERGR\xD6\xDF"
              "E=1\r\n[LCR]\r\nprefix=9\r\n");
    TIniDatei ini(Pfad);
    EXPECT_TRUE(ini.ReadBool(Einstellung::Fenstergroesse));
    EXPECT_EQ(ini.ReadString(Einstellung::Prefix), "9");
    ini.WriteString(Einstellung::Prefix, "8");
    ASSERT_TRUE(ini.UpdateFile());
    // The key keeps its spelling from the file; no second key is added.
    EXPECT_EQ(DateiLesen(Pfad).value(), "[diverses]\r\nFENSTERGR\xD6\xDF"
                                        "E=1\r\n[LCR]\r\nprefix=8\r\n");
}

TEST_F(IniDateiTest, YWithDiaeresisMatchesItsSmallLetter) {
    // In Windows-1252 this pair is \x9F and \xFF, not 0x20 apart like \xD6 and \xF6, so a fixed
    // offset between capital and small letters would miss it.
    Schreiben("[\x9F]\r\nK\x9F=1\r\n");
    const TIniDatei ini(Pfad);
    EXPECT_EQ(ini.ReadString("\xFF", "k\xFF", "fehlt"), "1");
}

TEST_F(IniDateiTest, IntegersAndBooleans) {
    Schreiben("[Voreinstellungen]\nDauerStd=0x10\nDauerMin=abc\nDauerSek= 7 \nTarifbereich=\n"
              "FensterWidth=-5\nFensterHeight=99999999999\n[Diverses]\nFarbig=0\nTaktung=2\n"
              "Digitaluhr=ja\nUpdate=-1\n");
    const TIniDatei ini(Pfad);
    // The 0x prefix is read as hexadecimal, so 0x10 gives 16.
    EXPECT_EQ(ini.ReadInteger(Einstellung::DauerStd), 16);
    EXPECT_EQ(ini.ReadInteger(Einstellung::DauerMin), 10); // garbage: default
    EXPECT_EQ(ini.ReadInteger(Einstellung::DauerSek), 7);
    EXPECT_EQ(ini.ReadInteger(Einstellung::Tarifbereich), 0); // empty: default
    EXPECT_EQ(ini.ReadInteger(Einstellung::FensterWidth), -5);
    EXPECT_EQ(ini.ReadInteger(Einstellung::FensterHeight), 511); // out of range: default
    // Booleans are read as numbers: 0 is false, while 2 and -1 are both true.
    EXPECT_FALSE(ini.ReadBool(Einstellung::Farbig));
    EXPECT_TRUE(ini.ReadBool(Einstellung::Taktung));
    EXPECT_TRUE(ini.ReadBool(Einstellung::Digitaluhr)); // garbage: default true
    EXPECT_TRUE(ini.ReadBool(Einstellung::Update));
}

TEST_F(IniDateiTest, UnknownLinesKeepTheirOrder) {
    const std::string alt = "; Kommentar\r\n[Fremd]\r\nx=1\r\n\r\n[Option]\r\nFestnetz=101\r\n"
                            "Unsinn ohne Gleich\r\n\r\n[Voreinstellungen]\r\nDauerStd=1\r\n";
    Schreiben(alt);
    TIniDatei ini(Pfad);
    // A new key goes after the last non-blank line of its section, so Internet lands before the
    // blank line that ends [Option]. An existing key such as Festnetz changes in place, and an
    // unknown section is added at the end.
    ini.WriteString(Einstellung::Internet, "11");
    ini.WriteInteger(Einstellung::FensterWidth, 700);
    ini.WriteString(Einstellung::Festnetz, "0");
    // A line break inside a value would start a new line in the file. CR and LF each become a
    // space, so "a\r\nb" is saved as "a  b" with two spaces.
    ini.WriteString("Neu",
                    "Schl\xFC"
                    "ssel",
                    "a\r\nb");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(DateiLesen(Pfad).value(),
              "; Kommentar\r\n[Fremd]\r\nx=1\r\n\r\n[Option]\r\nFestnetz=0\r\n"
              "Unsinn ohne Gleich\r\nInternet=11\r\n\r\n[Voreinstellungen]\r\nDauerStd=1\r\n"
              "FensterWidth=700\r\n[Neu]\r\nSchl\xFC"
              "ssel=a  b\r\n");
    const TIniDatei wieder(Pfad);
    EXPECT_EQ(wieder.ReadString("neu",
                                "SCHL\xDC"
                                "SSEL",
                                ""),
              "a  b");
}

TEST_F(IniDateiTest, SavingReplacesTheFileAndReportsErrors) {
    Schreiben("[LCR]\r\nPrefix=0\r\n");
    TIniDatei ini(Pfad);
    ini.WriteString(Einstellung::Prefix, "5");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(DateiLesen(Pfad).value(), "[LCR]\r\nPrefix=5\r\n");
    // One entry means that saving left no temporary file beside Kalvino.ini.
    EXPECT_EQ(std::distance(fs::directory_iterator(Ordner), fs::directory_iterator()), 1);

    // A target that cannot be replaced (here a folder) fails and leaves nothing behind.
    const fs::path ordnerAlsZiel = Ordner / "besetzt";
    // The inner folder makes the target non-empty, and its survival below shows that the failed
    // save removed nothing.
    fs::create_directories(ordnerAlsZiel / "inhalt");
    TIniDatei besetzt(ordnerAlsZiel.string());
    besetzt.WriteString(Einstellung::Prefix, "1");
    EXPECT_FALSE(besetzt.UpdateFile());
    EXPECT_NE(besetzt.Fehler().find("Der Name bezeichnet einen Ordner"), std::string::npos) << besetzt.Fehler();
    EXPECT_TRUE(fs::is_directory(ordnerAlsZiel / "inhalt"));
    // The two entries are Kalvino.ini and besetzt; the iterator does not descend into subfolders.
    EXPECT_EQ(std::distance(fs::directory_iterator(Ordner), fs::directory_iterator()), 2);

    TIniDatei ohneOrdner((Ordner / "fehlt" / "Kalvino.ini").string());
    ohneOrdner.WriteString(Einstellung::Prefix, "1");
    EXPECT_FALSE(ohneOrdner.UpdateFile());
}

TEST_F(IniDateiTest, ByteOrderMarkBeforeTheFirstSectionIsSkipped) {
    // The three bytes are the UTF-8 byte order mark. Taken as text, they would stand before the
    // "[" and hide the section. The saved file below no longer has them.
    Schreiben("\xEF\xBB\xBF[LCR]\r\nVorwahl=089\r\n");
    TIniDatei ini(Pfad);
    EXPECT_EQ(ini.ReadString(Einstellung::Vorwahl), "089");
    ini.WriteString(Einstellung::Vorwahl, "030");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(DateiLesen(Pfad).value(), "[LCR]\r\nVorwahl=030\r\n");
}

} // namespace
} // namespace brisomat
