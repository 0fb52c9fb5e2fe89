/*
 * Runs the startup path rules against real folders under the system's temp directory. A fixture
 * builds a small install tree, and the tests drop files into it step by step, so that the checks
 * show which folder wins at that moment. The same tree serves the data folder, the settings path
 * and the area code search, while the rules for files beside the settings work on plain strings.
 * Steps within a test build on one another and can't be reordered.
 */
#include "app/startup.hpp"
#include "data/files.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// A program folder bin/ with the install folder share/brisomat/ beside it, as an install
// prefix lays them out, and a data folder of the user's own.
class StartOrdnerTest : public ::testing::Test {
protected:
    // The test's name is part of the path, so different tests running side by side keep apart.
    // Removing the folder first drops what an aborted run left behind.
    void SetUp() override {
        Ordner = fs::temp_directory_path() /
                 ("brisomat-start-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Ordner);
        fs::create_directories(Ordner / "bin");
        fs::create_directories(Ordner / "share" / "brisomat");
        fs::create_directories(Ordner / "daten");
        // The trailing slash matters, because file names are appended directly, as in ordner +
        // "Anbieter.dat".
        Programm = (Ordner / "bin").string() + "/";
        Installation = (Ordner / "share" / "brisomat").string() + "/";
        Daten = (Ordner / "daten").string() + "/";
    }
    void TearDown() override { fs::remove_all(Ordner); }
    static void AnbieterDateiAnlegen(const std::string& ordner) {
        ASSERT_TRUE(DateiErsetzen(ordner + "Anbieter.dat", "x"));
    }
    fs::path Ordner;
    std::string Programm, Installation, Daten;
};

TEST_F(StartOrdnerTest, DataBesideTheProgramThenInTheInstallFolder) {
    EXPECT_EQ(DatenOrdnerListe(Programm), (std::vector<std::string>{Programm, Installation}));
    EXPECT_EQ(BeigelegteDaten(Programm), Programm); // nowhere: the program folder
    AnbieterDateiAnlegen(Installation);
    EXPECT_EQ(BeigelegteDaten(Programm), Installation);
    AnbieterDateiAnlegen(Programm);
    EXPECT_EQ(BeigelegteDaten(Programm), Programm);
}

TEST_F(StartOrdnerTest, DataFolderFromTheSettingElseTheBundledData) {
    AnbieterDateiAnlegen(Installation);
    TIniDatei ini((Ordner / "konfig.ini").string());
    EXPECT_EQ(DatenverzeichnisBestimmen(ini, Programm), Installation); // empty: nothing written
    EXPECT_FALSE(fs::exists(Ordner / "konfig.ini"));

    ini.WriteString(Einstellung::Daten, Daten);
    EXPECT_EQ(DatenverzeichnisBestimmen(ini, Programm), Installation); // no Anbieter.dat there
    EXPECT_EQ(ini.ReadString(Einstellung::Daten), "");                 // cleared at once
    // A second object reads the file afresh, which shows that the clearing reached the disk and
    // not just ini's memory.
    EXPECT_EQ(TIniDatei(ini.Pfad()).ReadString(Einstellung::Daten), "");

    AnbieterDateiAnlegen(Daten);
    // Has to be written again, since the attempt above erased the entry.
    ini.WriteString(Einstellung::Daten, Daten);
    EXPECT_EQ(DatenverzeichnisBestimmen(ini, Programm), Daten);
}

TEST_F(StartOrdnerTest, SettingsBesideTheProgramOnlyWhenNotInstalled) {
    EXPECT_FALSE(Installiert(Programm));
    EXPECT_EQ(EinstellungsPfad(Programm, "/konfig/"), Programm + "Kalvino.ini");
    // A program folder that doesn't exist can't take the settings, so the second argument is used.
    EXPECT_EQ(EinstellungsPfad((Ordner / "fehlt").string() + "/", "/konfig/"),
              "/konfig/Kalvino.ini");
    AnbieterDateiAnlegen(Installation); // installed: bin/ stays writable, yet is not used
    EXPECT_TRUE(Installiert(Programm));
    EXPECT_EQ(EinstellungsPfad(Programm, "/konfig/"), "/konfig/Kalvino.ini");
}

// The current folder is searched first; the test runs in its own folder for that.
TEST_F(StartOrdnerTest, AreaCodesHereThenBesideTheDataThenTheBundledFolders) {
    // The current folder belongs to the whole process, so the last line puts it back for later
    // tests.
    const fs::path vorher = fs::current_path();
    fs::current_path(Ordner);
    EXPECT_EQ(VorwahlOrdnerListe(Daten, Programm),
              (std::vector<std::string>{"", Daten, Programm, Installation}));
    EXPECT_EQ(VorwahlDateiSuchen(Daten, Programm), "");
    // The file is added from the last folder of the list towards the first, so each new copy must
    // beat those already there.
    ASSERT_TRUE(DateiErsetzen(Installation + "Vorwahl.dat", "x"));
    EXPECT_EQ(VorwahlDateiSuchen(Daten, Programm), Installation + "Vorwahl.dat");
    ASSERT_TRUE(DateiErsetzen(Programm + "Vorwahl.dat", "x"));
    EXPECT_EQ(VorwahlDateiSuchen(Daten, Programm), Programm + "Vorwahl.dat");
    ASSERT_TRUE(DateiErsetzen(Daten + "Vorwahl.dat", "x"));
    EXPECT_EQ(VorwahlDateiSuchen(Daten, Programm), Daten + "Vorwahl.dat");
    ASSERT_TRUE(DateiErsetzen((Ordner / "Vorwahl.dat").string(), "x"));
    EXPECT_EQ(VorwahlDateiSuchen(Daten, Programm), "Vorwahl.dat");
    fs::current_path(vorher);
}

TEST(StartPfade, PhoneBookAndCallLogBesideTheSettings) {
    EXPECT_EQ(AdressbuchPfad("/home/a/.config/Brisomat/Kalvino.ini"),
              "/home/a/.config/Brisomat/Kalvino.dat");
    EXPECT_EQ(AnrufprotokollPfad("/home/a/.config/Brisomat/Kalvino.ini"),
              "/home/a/.config/Brisomat/Anrufe.sqlite");
    EXPECT_EQ(AnrufprotokollPfad("Kalvino.ini"), "Anrufe.sqlite"); // a bare name: here
}

} // namespace
} // namespace brisomat
