// brisomat-cli as scripts drive it: the frame (version, global options, usage errors) and
// the providers and table commands on the bundled sample data.
#include "fixtures/cli_runner.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() / ("brisomat-cli-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
    }
    void TearDown() override { fs::remove_all(Ordner); }
    fixture::TCliErgebnis Cli(const std::string& argumente) {
        return fixture::CliAufruf("--data-dir '" BRISOMAT_SAMPLE_DIR "' " + argumente, Ordner);
    }
    static std::vector<std::string> Zeilen(const std::string& text) {
        std::vector<std::string> zeilen;
        std::size_t start = 0;
        for (auto ende = text.find('\n'); ende != std::string::npos;
             ende = text.find('\n', start)) {
            zeilen.push_back(text.substr(start, ende - start));
            start = ende + 1;
        }
        return zeilen;
    }
    fs::path Ordner;
};

TEST_F(CliTest, VersionUndAufruffehler) {
    const auto version = fixture::CliAufruf("--version", Ordner);
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Aus, "1.00.20d\n");
    for (const char* falsch :
         {"", "frobnicate", "--now 2026-12-16 providers", "providers --bogus", "table --zone 9",
          "table --day x", "--data-dir", "--version providers", "table --country Atlantis",
          "table --taktung maybe"}) {
        const auto ergebnis = Cli(falsch);
        EXPECT_EQ(ergebnis.Status, 2) << falsch;
        EXPECT_EQ(ergebnis.Fehler.rfind("brisomat-cli: ", 0), 0u) << falsch;
        EXPECT_NE(ergebnis.Fehler.find("usage:"), std::string::npos) << falsch;
        EXPECT_EQ(ergebnis.Aus, "") << falsch;
    }
}

TEST_F(CliTest, ProvidersListetDieGeladenenDaten) {
    auto ergebnis = Cli("providers");
    ASSERT_EQ(ergebnis.Status, 0);
    const auto festnetz = Zeilen(ergebnis.Aus);
    ASSERT_EQ(festnetz.size(), 31u);
    EXPECT_EQ(festnetz[0], "0\tDeutsche Telekom (ISDN)\t01033");
    EXPECT_EQ(Zeilen(Cli("providers --internet").Aus)[1], "1\tModemflink (Plus)\t019231002");
    const auto laender = Zeilen(Cli("providers --countries").Aus);
    ASSERT_EQ(laender.size(), 226u);
    EXPECT_EQ(laender[0], "0\t0093\tWelt 4\tAfghanistan");
    EXPECT_EQ(Cli("providers --data-date").Aus, "20261201\n");
    // A folder without a data file gives empty lists, not an error.
    ergebnis = fixture::CliAufruf("--data-dir '" + Ordner.string() + "' providers", Ordner);
    EXPECT_EQ(ergebnis.Status, 0);
    EXPECT_EQ(ergebnis.Aus, "");
}

TEST_F(CliTest, TabelleGuenstigsteZuerstInUtf8) {
    const auto ergebnis = Cli("--now '2026-12-16 10:30:00' table --zone 3 --hour 10");
    ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Fehler;
    const auto zeilen = Zeilen(ergebnis.Aus);
    ASSERT_GT(zeilen.size(), 20u);
    double vorher = 0;
    for (const auto& zeile : zeilen) {
        const auto tab1 = zeile.find('\t');
        const auto tab2 = zeile.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << zeile;
        EXPECT_EQ(zeile.find('\t', tab2 + 1), std::string::npos) << zeile;
        const double kosten = std::stod(zeile.substr(tab2 + 1));
        EXPECT_GE(kosten, vorher) << zeile;
        vorher = kosten;
    }
    EXPECT_NE(ergebnis.Aus.find("Zaunk\xC3\xB6nig Telefon"), std::string::npos); // UTF-8
    // The same table with increments off shows the prefixes alone.
    const auto ohneTakt = Cli("--now '2026-12-16 10:30:00' table --zone 3 --hour 10 --taktung off");
    EXPECT_EQ(Zeilen(ohneTakt.Aus).size(), zeilen.size());
    for (const auto& zeile : Zeilen(ohneTakt.Aus))
        EXPECT_EQ(zeile.find("  "), std::string::npos) << zeile;
}

TEST_F(CliTest, TabelleAuswahlEchtzeitUndInternetmeldung) {
    const auto zwei = Cli("table --zone 3 --select 1,2");
    EXPECT_EQ(Zeilen(zwei.Aus).size(), 2u);
    EXPECT_EQ(Cli("table --zone 3 --select 99").Status, 2);
    // Real time on Christmas Day at 10:00 equals the weekend table of that hour.
    const auto feiertag = Cli("--now '2026-12-25 10:00:00' table --realtime --zone 3");
    const auto wochenende = Cli("--now '2026-12-25 10:00:00' table --zone 3 --day 1 --hour 10");
    EXPECT_EQ(feiertag.Aus, wochenende.Aus);
    EXPECT_NE(feiertag.Aus, Cli("table --zone 3 --day 0 --hour 10").Aus);
    // No internet provider selected: the message, exit 0, no rows.
    const fs::path ini = Ordner / "Kalvino.ini";
    const auto keiner = Cli("--ini '" + ini.string() + "' table --zone 8 --select ini");
    EXPECT_EQ(keiner.Status, 0);
    EXPECT_EQ(keiner.Aus, "");
    EXPECT_EQ(keiner.Fehler, "Sie haben keine Internetanbieter ausgew\xC3\xA4hlt!\n");
    EXPECT_FALSE(fs::exists(ini)); // the CLI never writes the settings file
}

// The quick selections of the settings dialog, scriptable on the sample data.
TEST_F(CliTest, TabelleMitSchnellauswahl) {
    const auto tabelle = [this](const std::string& auswahl, const char* zone = "3") {
        const auto ergebnis = Cli(std::string("table --zone ") + zone + " --select " + auswahl);
        EXPECT_EQ(ergebnis.Status, 0) << auswahl << ergebnis.Fehler;
        return ergebnis;
    };
    const auto bundesweit = Zeilen(tabelle("rule:1").Aus);
    const auto ohne0190 = Zeilen(tabelle("rule:1,no0190").Aus);
    ASSERT_EQ(ohne0190.size() + 1, bundesweit.size());
    for (const auto& zeile : ohne0190) {
        EXPECT_EQ(zeile.find("Nachtfalter"), std::string::npos) << zeile;
        EXPECT_NE(std::find(bundesweit.begin(), bundesweit.end(), zeile), bundesweit.end());
    }
    EXPECT_LT(Zeilen(tabelle("rule:1,mintakt").Aus).size(), bundesweit.size());
    EXPECT_LT(Zeilen(tabelle("rule:2").Aus).size(), bundesweit.size());
    EXPECT_EQ(tabelle("rule:3").Aus, tabelle("all").Aus);
    EXPECT_EQ(tabelle("rule:4,no0190,mintakt").Aus, "");
    // The internet list: its own rules, the filter flags have nothing to act on.
    EXPECT_EQ(tabelle("rule:3", "8").Aus, tabelle("all", "8").Aus);
    EXPECT_LT(Zeilen(tabelle("rule:1,no0190", "8").Aus).size(),
              Zeilen(tabelle("all", "8").Aus).size());
    EXPECT_EQ(tabelle("rule:4", "8").Fehler,
              "Sie haben keine Internetanbieter ausgew\xC3\xA4hlt!\n");
    for (const char* falsch : {"rule:0", "rule:5", "rule:", "rule:x", "rule:1,foo", "rule:1,"})
        EXPECT_EQ(Cli(std::string("table --select ") + falsch).Status, 2) << falsch;
}

} // namespace
} // namespace brisomat
