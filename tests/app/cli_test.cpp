// brisomat-cli as scripts drive it: the frame (version, global options, usage errors) and
// the providers and table commands on the bundled sample data.
#include "build_paths.hpp"
#include "fixtures/cli_runner.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Each test starts with a fresh folder and removes it afterwards. The process id in its name keeps
// test processes that run at the same time apart.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() / ("brisomat-cli-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
    }
    void TearDown() override { fs::remove_all(Ordner); }
    // The data folder is put in front because global options must precede the command. Tests that
    // need another data folder, or none, call the runner directly.
    fixture::TCliErgebnis Cli(const std::string& argumente) {
        return fixture::CliAufruf("--data-dir '" BRISOMAT_SAMPLE_DIR "' " + argumente, Ordner);
    }
    // Counts only lines ended by a line feed: "a\nb" gives just "a", and an empty text gives no
    // lines. A line count checked through this therefore also covers the final line feed.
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

TEST_F(CliTest, VersionAndUsageErrors) {
    // Runs without a data folder: the version must be available without one.
    const auto version = fixture::CliAufruf("--version", Ordner);
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Aus, "1.00.20d\n");
    // The empty entry runs with the data folder alone and no command. The others cover unknown
    // words and options, malformed or out-of-range values, a missing value and an extra command.
    for (const char* falsch :
         {"", "frobnicate", "--now 2026-12-16 providers", "providers --bogus", "table --zone 9",
          "table --day x", "--data-dir", "--version providers", "table --country Atlantis",
          "table --taktung maybe"}) {
        const auto ergebnis = Cli(falsch);
        EXPECT_EQ(ergebnis.Status, 2) << falsch;
        // rfind with position 0 can match only at the very start, so the result 0 means that the
        // message begins with this prefix.
        EXPECT_EQ(ergebnis.Fehler.rfind("brisomat-cli: ", 0), 0u) << falsch;
        EXPECT_NE(ergebnis.Fehler.find("usage:"), std::string::npos) << falsch;
        // Nothing may reach standard output on a usage error, or a script would read the message
        // as data.
        EXPECT_EQ(ergebnis.Aus, "") << falsch;
    }
}

TEST_F(CliTest, ProvidersListsTheLoadedData) {
    auto ergebnis = Cli("providers");
    ASSERT_EQ(ergebnis.Status, 0);
    const auto festnetz = Zeilen(ergebnis.Aus);
    // Fatal, since the next check indexes into the lines.
    ASSERT_EQ(festnetz.size(), 31u);
    // A row holds the number, the name and the dial prefix, separated by tabs; numbers start at 0.
    EXPECT_EQ(festnetz[0], "0\tDeutsche Telekom (ISDN)\t01033");
    EXPECT_EQ(Zeilen(Cli("providers --internet").Aus)[1], "1\tModemflink (Plus)\t019231002");
    const auto laender = Zeilen(Cli("providers --countries").Aus);
    ASSERT_EQ(laender.size(), 226u);
    EXPECT_EQ(laender[0], "0\t0093\tWelt 4\tAfghanistan");
    // Printed as stored, yyyymmdd, not in the dialog's dd.mm.yyyy form.
    EXPECT_EQ(Cli("providers --data-date").Aus, "20261201\n");
}

// Every command that needs the data fails with one line naming the file and its fault.
TEST_F(CliTest, WithoutUsableDataEveryDataCommandExitsOne) {
    const fs::path ordner = Ordner / "Tarife-M\xC3\xBCller";
    fs::create_directories(ordner);
    const std::string datei = (ordner / "Anbieter.dat").string();
    // The cases build on one another and must keep this order: no file, then an empty one, then
    // one with wrong content, then a folder in its place. Each Anlegen changes what the case
    // before it left behind.
    const struct {
        const char* Fall;
        std::function<void()> Anlegen;
        const char* Fehler;
    } faelle[] = {
        {"fehlt", [] {}, "does not exist"},
        {"leer", [&] { std::ofstream(datei, std::ios::binary); }, "is damaged"},
        {"defekt",
         [&] {
             fs::remove(datei);
             std::ofstream(datei, std::ios::binary) << "kein Container";
         },
         "is damaged"},
        {"Ordner",
         [&] {
             // The file has to go first: a directory can't be created under a name that a file
             // still holds.
             fs::remove(datei);
             fs::create_directories(datei);
         },
         "is a directory"},
    };
    for (const auto& f : faelle) {
        f.Anlegen();
        for (const char* befehl : {"providers", "providers --internet", "providers --countries",
                                   "providers --data-date", "table"}) {
            // Names the case and the command in a failure message, which the checks below would
            // otherwise leave open.
            SCOPED_TRACE(std::string(f.Fall) + ": " + befehl);
            const auto e = fixture::CliAufruf("--data-dir '" + ordner.string() + "' " + befehl,
                                              Ordner);
            // Status 1 stands for unusable data, as opposed to 2 for a wrong command line.
            EXPECT_EQ(e.Status, 1);
            EXPECT_EQ(e.Aus, "");
            // The folder name arrives as the system gave it and is shown as it was typed.
            EXPECT_EQ(e.Fehler, "brisomat-cli: " + datei + ": " + f.Fehler +
                                    (std::string(f.Fehler) == "is damaged"
                                         ? " (File is corrupt.)\n"
                                         : "\n"));
        }
    }
    // The same folder name, holding the data, is found: no conversion of file names.
    fs::remove_all(datei);
    // copy_file fails when its target exists, so the folder of the last case must be gone by now.
    fs::copy_file(BRISOMAT_SAMPLE_DIR "/Anbieter.dat", datei);
    const auto e = fixture::CliAufruf("--data-dir '" + ordner.string() + "' providers --data-date",
                                      Ordner);
    EXPECT_EQ(e.Status, 0) << e.Fehler;
    EXPECT_EQ(e.Aus, "20261201\n");
}

TEST_F(CliTest, HelpAndSettingsFile) {
    for (const char* hilfe : {"--help", "-h", "help"}) {
        const auto e = Cli(hilfe);
        EXPECT_EQ(e.Status, 0) << hilfe;
        // Help that was asked for goes to standard output and leaves the error stream empty; after
        // a mistake it goes to the error stream instead.
        EXPECT_EQ(e.Fehler, "");
        // Every command with its options.
        for (const char* teil : {"providers [--internet", "table [--zone N", "--select all",
                                 "cost --provider NAME", "--hourly", "unpack FILE [--stream",
                                 "lzh-decode IN OUT"})
            EXPECT_NE(e.Aus.find(teil), std::string::npos) << hilfe << ": " << teil;
    }
    const auto eins = Cli("table --help");
    EXPECT_EQ(eins.Status, 0);
    EXPECT_NE(eins.Aus.find("--taktung on|off"), std::string::npos);
    // Another command's name serves as the probe: its absence shows that the help is limited to
    // table.
    EXPECT_EQ(eins.Aus.find("lzh-decode"), std::string::npos);
    // After a mistake: the options of that command only.
    const auto falsch = Cli("table --zone 12");
    EXPECT_EQ(falsch.Status, 2);
    EXPECT_NE(falsch.Fehler.find("--taktung on|off"), std::string::npos) << falsch.Fehler;
    EXPECT_EQ(falsch.Fehler.find("lzh-decode"), std::string::npos) << falsch.Fehler;

    // Fehler is only the beginning of the expected message. A settings file that can't be read
    // gives 1, mistakes in the arguments give 2. The duration of 596524 hours is 2147486400
    // seconds, just above the 2147483647 that a 32-bit int holds.
    const struct {
        const char* Argumente;
        int Status;
        const char* Fehler;
    } faelle[] = {
        {"--ini /nirgends/Kalvino.ini table", 1, "brisomat-cli: Cannot read the settings file"},
        {"--ini /tmp table", 1, "brisomat-cli: \"/tmp\" is a directory"},
        {"table --select ini", 2, "brisomat-cli: --select ini needs --ini FILE"},
        {"table --now '2026-12-16 12:00:00'", 2, "brisomat-cli: global options go before"},
        {"table --zone 1 --zone 2", 2, "brisomat-cli: option --zone given twice"},
        {"table --realtime --realtime", 2, "brisomat-cli: option --realtime given twice"},
        {"--ini a --ini b table", 2, "brisomat-cli: option --ini given twice"},
        {"table --duration 596524:0:0", 2, "brisomat-cli: --duration must not exceed"},
    };
    for (const auto& f : faelle) {
        const auto e = Cli(f.Argumente);
        EXPECT_EQ(e.Status, f.Status) << f.Argumente;
        EXPECT_EQ(e.Fehler.rfind(f.Fehler, 0), 0u) << f.Argumente << ": " << e.Fehler;
    }
}

TEST_F(CliTest, TableCheapestFirstInUtf8) {
    // The fixed time keeps the result independent of the day the test runs.
    const auto ergebnis = Cli("--now '2026-12-16 10:30:00' table --zone 3 --hour 10");
    ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Fehler;
    const auto zeilen = Zeilen(ergebnis.Aus);
    ASSERT_GT(zeilen.size(), 20u);
    // Starting at 0 also rules out a negative cost in the first row.
    double vorher = 0;
    for (const auto& zeile : zeilen) {
        const auto tab1 = zeile.find('\t');
        // In a line without a tab, tab1 is npos and tab1 + 1 wraps to 0. The search then starts
        // over, finds nothing again, and the next check reports the line.
        const auto tab2 = zeile.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << zeile;
        // No third tab: a row has exactly three fields, the cost last.
        EXPECT_EQ(zeile.find('\t', tab2 + 1), std::string::npos) << zeile;
        const double kosten = std::stod(zeile.substr(tab2 + 1));
        // Equal costs may follow each other; only a drop breaks the order.
        EXPECT_GE(kosten, vorher) << zeile;
        vorher = kosten;
    }
    EXPECT_NE(ergebnis.Aus.find("Zaunk\xC3\xB6nig Telefon"), std::string::npos); // UTF-8
    // The same table with increments off shows the prefixes alone.
    const auto ohneTakt = Cli("--now '2026-12-16 10:30:00' table --zone 3 --hour 10 --taktung off");
    // Turning increments off changes the text of the rows, not their number.
    EXPECT_EQ(Zeilen(ohneTakt.Aus).size(), zeilen.size());
    for (const auto& zeile : Zeilen(ohneTakt.Aus))
        EXPECT_EQ(zeile.find("  "), std::string::npos) << zeile;
}

TEST_F(CliTest, TableSelectionRealTimeAndInternetMessage) {
    const auto zwei = Cli("table --zone 3 --select 1,2");
    EXPECT_EQ(Zeilen(zwei.Aus).size(), 2u);
    // A well-formed number, but the list ends at 30, so it names no provider and counts as a usage
    // error.
    EXPECT_EQ(Cli("table --zone 3 --select 99").Status, 2);
    // Real time on Christmas Day at 10:00 equals the weekend table of that hour.
    const auto feiertag = Cli("--now '2026-12-25 10:00:00' table --realtime --zone 3");
    // 25 December 2026 is a Friday, so the match with --day 1 comes from the holiday and not from
    // the day of the week.
    const auto wochenende = Cli("--now '2026-12-25 10:00:00' table --zone 3 --day 1 --hour 10");
    EXPECT_EQ(feiertag.Aus, wochenende.Aus);
    // Shows that the two tables differ at this hour; without it the equality above would prove
    // little.
    EXPECT_NE(feiertag.Aus, Cli("table --zone 3 --day 0 --hour 10").Aus);
    // No internet provider selected: the message, exit 0, no rows.
    const fs::path ini = Ordner / "Kalvino.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(ini, std::ios::binary) << "[LCR]\r\n";
    const auto keiner = Cli("--ini '" + ini.string() + "' table --zone 8 --select ini");
    EXPECT_EQ(keiner.Status, 0);
    EXPECT_EQ(keiner.Aus, "");
    EXPECT_EQ(keiner.Fehler, "Sie haben keine Internetanbieter ausgew\xC3\xA4hlt!\n");
    // "[LCR]" with CR LF is 5 + 2 bytes, the size written above.
    EXPECT_EQ(fs::file_size(ini), 7u); // the CLI never writes the settings file
}

// The quick selections of the settings dialog, scriptable on the sample data.
TEST_F(CliTest, TableWithQuickSelection) {
    // Checks the exit status for each selection, empty results included. It uses EXPECT because a
    // fatal ASSERT can't be used in a function that returns a value.
    const auto tabelle = [this](const std::string& auswahl, const char* zone = "3") {
        const auto ergebnis = Cli(std::string("table --zone ") + zone + " --select " + auswahl);
        EXPECT_EQ(ergebnis.Status, 0) << auswahl << ergebnis.Fehler;
        return ergebnis;
    };
    const auto bundesweit = Zeilen(tabelle("rule:1").Aus);
    const auto ohne0190 = Zeilen(tabelle("rule:1,no0190").Aus);
    // Exactly one row must go. Adding 1 on the left avoids an unsigned wrap-around if the full
    // list were empty.
    ASSERT_EQ(ohne0190.size() + 1, bundesweit.size());
    for (const auto& zeile : ohne0190) {
        EXPECT_EQ(zeile.find("Nachtfalter"), std::string::npos) << zeile;
        // Each remaining row must appear unchanged in the full list: the flag removes rows and
        // alters none.
        EXPECT_NE(std::find(bundesweit.begin(), bundesweit.end(), zeile), bundesweit.end());
    }
    // Strictly fewer rows, so the sample data must keep at least one provider that this flag
    // removes.
    EXPECT_LT(Zeilen(tabelle("rule:1,mintakt").Aus).size(), bundesweit.size());
    EXPECT_LT(Zeilen(tabelle("rule:2").Aus).size(), bundesweit.size());
    EXPECT_EQ(tabelle("rule:3").Aus, tabelle("all").Aus);
    // An empty selection from the telephone list still exits with 0, as the helper checks.
    EXPECT_EQ(tabelle("rule:4,no0190,mintakt").Aus, "");
    // The internet list: its own rules, the filter flags have nothing to act on.
    EXPECT_EQ(tabelle("rule:3", "8").Aus, tabelle("all", "8").Aus);
    EXPECT_LT(Zeilen(tabelle("rule:1,no0190", "8").Aus).size(),
              Zeilen(tabelle("all", "8").Aus).size());
    EXPECT_EQ(tabelle("rule:4", "8").Fehler,
              "Sie haben keine Internetanbieter ausgew\xC3\xA4hlt!\n");
    // Rules run from 1 to 4, so 0 and 5 lie just outside. The rest are a missing number, a letter,
    // an unknown flag and a trailing comma.
    for (const char* falsch : {"rule:0", "rule:5", "rule:", "rule:x", "rule:1,foo", "rule:1,"})
        EXPECT_EQ(Cli(std::string("table --select ") + falsch).Status, 2) << falsch;
}

} // namespace
} // namespace brisomat
