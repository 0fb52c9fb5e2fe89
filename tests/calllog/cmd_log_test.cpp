// brisomat-cli log add|list|export and savings on a temporary log and a small data file:
// what add prints and stores, the month filter, the exported bytes, the sums, and the
// failures (a damaged log, usage).
#include "container/scrambler.hpp"
#include "data/files.hpp"
#include "fixtures/call_log_data.hpp"
#include "fixtures/cli_runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own with price data, area codes and settings, and runs the command
// line program against it. The log is not created here, so a test begins without one.
class LogBefehl : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() / ("brisomat-log-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        ASSERT_TRUE(DateiErsetzen((Ordner / "Anbieter.dat").string(),
                                  fixture::DatenDatei(fixture::AnrufDatensatz())));
        // The area code file is stored scrambled, so the plain list has to be scrambled with the
        // matching start key before it is written.
        std::string liste = "1\r\n07621 L\xF6rrach\r\n0761\r\n";
        ScrambleBuffer(liste, StartschluesselVorwahl);
        ASSERT_TRUE(DateiErsetzen((Ordner / "Vorwahl.dat").string(), liste));
        ASSERT_TRUE(DateiErsetzen((Ordner / "Kalvino.ini").string(), "[LCR]\r\nVorwahl=07622\r\n"));
    }
    void TearDown() override { fs::remove_all(Ordner); }
    // The folder and log options are put in front of the command, so the tests state just the
    // command and its own arguments. Paths are in single quotes for the shell.
    fixture::TCliErgebnis Cli(const std::string& argumente) {
        return fixture::CliAufruf("--data-dir '" + Ordner.string() + "' --log '" + Log().string() +
                                      "' " + argumente,
                                  Ordner);
    }
    fs::path Log() const { return Ordner / "log.sqlite"; }
    // Reads in binary, so that line ends and the byte order mark are compared as they are on disk.
    // A missing file gives an empty text.
    std::string Lesen(const fs::path& pfad) const {
        std::ostringstream text;
        text << std::ifstream(pfad, std::ios::binary).rdbuf();
        return text.str();
    }
    fs::path Ordner;
};

// Later checks build on the four calls added first. Beta charges 0.010000 for 60 seconds, half of
// its price for two minutes. The output of add is provider, zone or country, cost, cheapest
// providers and their cost, with "-" where a call could not be priced.
TEST_F(LogBefehl, AddPricesAndStoresListFiltersByMonth) {
    const std::string ini = "--ini '" + (Ordner / "Kalvino.ini").string() + "' ";
    struct Fall {
        std::string Argumente;
        const char* Aus;
    } faelle[] = {
        {"log add --start '2026-11-30 23:59:00' --dialled 0100120761555 --seconds 60",
         "Beta\t2\t0.010000\tBeta, Gamma\t0.010000\n"},
        {"log add --start '2026-12-16 10:00:00' --dialled 00107000436641234 --seconds 120 "
         "--outside-line 0 --source router",
         "Gamma\t\xC3\x96sterreich\t0.200000\tDeutsche Telekom (ISDN)\t0.180000\n"},
        // the own area code from the settings file: a local call with the carrier
        {"log add --start '2026-12-16 11:00:00' --dialled 076221234 --seconds 120 --source modem",
         "Deutsche Telekom (ISDN)\t0\t0.080000\tDeutsche Telekom (ISDN)\t0.080000\n"},
        {"log add --start '2026-12-17 09:00:00' --dialled '*31#0301' --seconds 30",
         "Deutsche Telekom (ISDN)\t-\t-\t-\t-\n"},
    };
    for (const auto& f : faelle) {
        // Only the modem call gets the settings file. Its area code 07622 is what makes 076221234
        // a local call in zone 0.
        const auto r =
            Cli((f.Argumente.find("modem") != std::string::npos ? ini : "") + f.Argumente);
        // A failed add ends the test, since the list and the sums below expect the four rows.
        ASSERT_EQ(r.Status, 0) << f.Argumente << ": " << r.Fehler;
        EXPECT_EQ(r.Aus, f.Aus) << f.Argumente;
    }
    const auto alle = Cli("log list");
    ASSERT_EQ(alle.Status, 0) << alle.Fehler;
    EXPECT_EQ(
        alle.Aus,
        "2026-11-30 23:59:00\t0100120761555\tBeta\t2\t60\t0.010000\tBeta, Gamma\t0.010000\tmanual\n"
        "2026-12-16 10:00:00\t00107000436641234\tGamma\t\xC3\x96sterreich\t120\t0.200000\t"
        "Deutsche Telekom (ISDN)\t0.180000\trouter\n"
        "2026-12-16 11:00:00\t076221234\tDeutsche Telekom (ISDN)\t0\t120\t0.080000\t"
        "Deutsche Telekom (ISDN)\t0.080000\tmodem\n"
        "2026-12-17 09:00:00\t*31#0301\tDeutsche Telekom (ISDN)\t-\t30\t-\t-\t-\tmanual\n");
    const auto november = Cli("log list --month 2026-11");
    // 20 characters are the 19 of the start time and the tab behind it.
    EXPECT_EQ(november.Aus.substr(0, 20), "2026-11-30 23:59:00\t");
    EXPECT_EQ(std::count(november.Aus.begin(), november.Aus.end(), '\n'), 1);
    EXPECT_EQ(Cli("log list --month 2025-01").Aus, "");

    // The December call to *31#0301 has no amounts and is left out, so the total is 2 calls and
    // 240 seconds. The amounts are paid, carrier and cheapest: 0.08 + 0.20 = 0.28 paid, against
    // 0.08 + 0.18 = 0.26.
    const auto sparen = Cli("savings --month 2026-12");
    ASSERT_EQ(sparen.Status, 0) << sparen.Fehler;
    EXPECT_EQ(sparen.Aus, "Deutsche Telekom (ISDN)\t1\t120\t0.080000\t0.080000\t0.080000\n"
                          "Gamma\t1\t120\t0.200000\t0.180000\t0.180000\n"
                          "total\t2\t240\t0.280000\t0.260000\t0.260000\n");

    // The underscore is needed because export is a C++ keyword.
    const auto export_ = Cli("log export --month 2026-11 -o '" + (Ordner / "a.csv").string() + "'");
    ASSERT_EQ(export_.Status, 0) << export_.Fehler;
    EXPECT_EQ(Lesen(Ordner / "a.csv"),
              "\xEF\xBB\xBF"
              "Beginn;Gew\xC3\xA4hlt;Anbieter;Zone;Dauer (s);Kosten;G\xC3\xBCnstigster Anbieter;"
              "G\xC3\xBCnstigste Kosten;Differenz;Quelle\r\n"
              "2026-11-30 23:59:00;0100120761555;Beta;Region 50;60;0,010000;Beta, Gamma;"
              "0,010000;0,000000;manual\r\n");
}

// Reading commands treat a log that doesn't exist as an empty one and must not leave a file
// behind. The savings still print their total line, with zeros.
TEST_F(LogBefehl, AMissingLogIsEmptyAndNotCreated) {
    const auto r = Cli("log list");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_EQ(r.Aus, "");
    EXPECT_EQ(Cli("savings").Aus, "total\t0\t0\t0.000000\t0.000000\t0.000000\n");
    EXPECT_FALSE(fs::exists(Log()));
}

TEST_F(LogBefehl, ADamagedLogFailsAndStaysAsItWas) {
    // Starts like a database, but a real header has a zero byte after this text where 0x01 follows
    // here.
    const std::string kaputt = "SQLite format 3" + std::string(200, '\x01');
    ASSERT_TRUE(DateiErsetzen(Log().string(), kaputt));
    for (const char* befehl : {"log list", "savings",
                               "log add --start '2026-12-16 10:00:00' --dialled 030 --seconds 1"}) {
        const auto r = Cli(befehl);
        // Status 1 is a failure at run time; wrong usage gives 2.
        EXPECT_EQ(r.Status, 1) << befehl;
        EXPECT_NE(r.Fehler.find("brisomat-cli: Das Anrufprotokoll " + Log().string()),
                  std::string::npos)
            << befehl << ": " << r.Fehler;
        EXPECT_EQ(r.Aus, "") << befehl;
    }
    // The bytes are unchanged even after the add, so a damaged log is neither repaired nor
    // replaced.
    EXPECT_EQ(Lesen(Log()), kaputt);
}

// Covers unknown or missing commands, bad values, and options that belong to another command, such
// as --seconds with list or -o without export. An add needs start, number and seconds, so each is
// left out once or malformed.
TEST_F(LogBefehl, UsageErrors) {
    for (const char* falsch :
         {"log", "log frob", "log list extra", "log list --month 2026-13", "log list -o x",
          "log export", "log list --seconds 5", "log add --dialled 030 --seconds 5",
          "log add --start '2026-12-16 10:00:00' --seconds 5",
          "log add --start '2026-12-16 10:00:00' --dialled 030",
          "log add --start '2026-12-16 10:00:00' --dialled 030 --seconds x",
          "log add --start '2026-12-16 10:00:00' --dialled 030 --seconds 5 --source fax",
          "savings --month 12-2026", "log list --log x"}) {
        const auto r = Cli(falsch);
        EXPECT_EQ(r.Status, 2) << falsch;
        EXPECT_NE(r.Fehler.find("usage:"), std::string::npos) << falsch;
    }
    // Arguments are refused before the log is opened for writing, so not even the add lines create
    // it.
    EXPECT_FALSE(fs::exists(Log()));
}

} // namespace
} // namespace brisomat
