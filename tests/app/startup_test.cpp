#include "app/startup.hpp"
#include "data/files.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

TFestnetzAnbieter FuenfAnbieter() {
    std::vector<TAnbieterDaten> daten(5);
    for (int i = 0; i < 5; ++i)
        daten[static_cast<std::size_t>(i)].Name = "A" + std::to_string(i);
    return TFestnetzAnbieter(std::move(daten));
}

TEST(Auswahl, NachPositionMitKurzemUndFehlendemWert) {
    TFestnetzAnbieter liste = FuenfAnbieter();
    AuswahlAnwenden(liste, "101");
    EXPECT_EQ(AuswahlText(liste), "10100");
    AuswahlAnwenden(liste, "0111111111"); // characters past the list are ignored
    EXPECT_EQ(AuswahlText(liste), "01111");
    AuswahlAnwenden(liste, "ERROR"); // missing key: unchanged
    EXPECT_EQ(AuswahlText(liste), "01111");
    AuswahlAnwenden(liste, "");
    EXPECT_EQ(AuswahlText(liste), "00000");
    AuswahlAnwenden(liste, "1x1");
    EXPECT_EQ(AuswahlText(liste), "10100");
}

// A program folder bin/ with the install folder share/brisomat/ beside it, as an install
// prefix lays them out, and a data folder of the user's own.
class StartOrdnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() /
                 ("brisomat-start-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Ordner);
        fs::create_directories(Ordner / "bin");
        fs::create_directories(Ordner / "share" / "brisomat");
        fs::create_directories(Ordner / "daten");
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

TEST_F(StartOrdnerTest, DatenOrdnerNebenDemProgrammDannImInstallationsordner) {
    EXPECT_EQ(DatenOrdnerListe(Programm), (std::vector<std::string>{Programm, Installation}));
    EXPECT_EQ(BeigelegteDaten(Programm), Programm); // nowhere: the program folder
    AnbieterDateiAnlegen(Installation);
    EXPECT_EQ(BeigelegteDaten(Programm), Installation);
    AnbieterDateiAnlegen(Programm);
    EXPECT_EQ(BeigelegteDaten(Programm), Programm);
}

TEST_F(StartOrdnerTest, DatenverzeichnisAusEinstellungSonstDieBeigelegtenDaten) {
    AnbieterDateiAnlegen(Installation);
    TIniDatei ini((Ordner / "konfig.ini").string());
    EXPECT_EQ(DatenverzeichnisBestimmen(ini, Programm), Installation); // empty: nothing written
    EXPECT_FALSE(fs::exists(Ordner / "konfig.ini"));

    ini.WriteString(Einstellung::Daten, Daten);
    EXPECT_EQ(DatenverzeichnisBestimmen(ini, Programm), Installation); // no Anbieter.dat there
    EXPECT_EQ(ini.ReadString(Einstellung::Daten), "");                 // cleared at once
    EXPECT_EQ(TIniDatei(ini.Pfad()).ReadString(Einstellung::Daten), "");

    AnbieterDateiAnlegen(Daten);
    ini.WriteString(Einstellung::Daten, Daten);
    EXPECT_EQ(DatenverzeichnisBestimmen(ini, Programm), Daten);
}

TEST_F(StartOrdnerTest, EinstellungsdateiNebenDemProgrammNurOhneInstallation) {
    EXPECT_FALSE(Installiert(Programm));
    EXPECT_EQ(EinstellungsPfad(Programm, "/konfig/"), Programm + "Kalvino.ini");
    EXPECT_EQ(EinstellungsPfad((Ordner / "fehlt").string() + "/", "/konfig/"),
              "/konfig/Kalvino.ini");
    AnbieterDateiAnlegen(Installation); // installed: bin/ stays writable, yet is not used
    EXPECT_TRUE(Installiert(Programm));
    EXPECT_EQ(EinstellungsPfad(Programm, "/konfig/"), "/konfig/Kalvino.ini");
}

TEST(Voreinstellungen, AusDerEinstellungsdatei) {
    const fs::path pfad = fs::temp_directory_path() / "brisomat-voreinstellungen.ini";
    ASSERT_TRUE(DateiErsetzen(pfad.string(),
                              "[Voreinstellungen]\nDauerStd=1\nTarifbereich=3\nAusland=7\n"
                              "[Diverses]\nFarbig=0\nFenstergr\xF6\xDF"
                              "e=1\n[LCR]\nPrefix=9\n"));
    const TVoreinstellungen v = VoreinstellungenLesen(TIniDatei(pfad.string()));
    fs::remove(pfad);
    EXPECT_EQ(v.DauerStd, 1);
    EXPECT_EQ(v.DauerMin, 10);
    EXPECT_EQ(v.DauerSek, 1);
    EXPECT_EQ(v.Tarifbereich, 3);
    EXPECT_EQ(v.Ausland, 7);
    EXPECT_FALSE(v.Farbig);
    EXPECT_TRUE(v.Taktung);
    EXPECT_TRUE(v.Fenstergroesse);
    EXPECT_EQ(v.Prefix, "9");
    EXPECT_FALSE(v.Automatisch);
    EXPECT_EQ(v.FensterWidth, 571);
}

} // namespace
} // namespace brisomat
