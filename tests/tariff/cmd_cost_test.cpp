// brisomat-cli cost on a small data file: the three cost functions, amounts with six
// decimals, usage errors and conversion errors.
#include "fixtures/cli_runner.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

class CostBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Ordner = fs::temp_directory_path() / ("brisomat-cost-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        std::ofstream(Ordner / "Anbieter.dat", std::ios::binary)
            << fixture::DatenDatei(fixture::KleinerDatensatz());
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }

    // Runs the CLI with the data file at a fixed Wednesday noon unless --now is given.
    static fixture::TCliErgebnis Aufruf(const std::string& argumente,
                                        const std::string& jetzt = "2026-12-16 12:00:00") {
        return fixture::CliAufruf(
            "--data-dir '" + Ordner.string() + "' --now '" + jetzt + "' cost " + argumente, Ordner);
    }

    static inline fs::path Ordner;
};

TEST_F(CostBefehl, PricesWithEachCostFunction) {
    struct Fall {
        const char* Argumente;
        const char* Jetzt;
        const char* Betrag;
    };
    const Fall faelle[] = {
        // Alpha: "60#60" at 0.02 until 8 o'clock, 0.05 after; only KostenInland follows
        // the call into 8 o'clock.
        {"--provider Alpha --zone 3 --time 7:59:30 --seconds 150", "2026-12-16 12:00:00",
         "0.120000\n"},
        {"--provider Alpha --zone 3 --time 7:59:30 --duration 0:2:30 --hourly",
         "2026-12-16 12:00:00", "0.060000\n"},
        // Austria: provider 2 has its own line; provider 1 is skipped and takes Euro 1.
        {"--provider 'Deutsche Telekom (ISDN)' --country \xC3\x96sterreich --seconds 60",
         "2026-12-16 12:00:00", "0.090000\n"},
        {"--provider Alpha --country \xC3\x96sterreich --seconds 60", "2026-12-16 12:00:00",
         "0.100000\n"},
        {"--provider 'Netz (Tag)' --internet --time 9:00:00 --seconds 60", "2026-12-16 12:00:00",
         "0.010000\n"},
        // The Sunday table on a Sunday with day type 2.
        {"--provider Web --internet --zone 8 --day 2 --seconds 60", "2026-12-20 12:00:00",
         "0.005000\n"},
    };
    for (const auto& f : faelle) {
        const fixture::TCliErgebnis ergebnis = Aufruf(f.Argumente, f.Jetzt);
        EXPECT_EQ(ergebnis.Status, 0) << f.Argumente << ": " << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Aus, f.Betrag) << f.Argumente;
    }
}

TEST_F(CostBefehl, ErrorsAndWrongUsage) {
    struct Fall {
        const char* Argumente;
        int Status;
        const char* Meldung;
    };
    const Fall faelle[] = {
        // Tariff line 8 of a fixed-network provider is empty: no band to read.
        {"--provider Alpha --zone 8 --seconds 60", 1,
         "brisomat-cli: '' is not a valid integer value\n"},
        {"--provider Alpha --zone 3 --time 9:x:00 --seconds 60", 1,
         "brisomat-cli: 'x' is not a valid integer value\n"},
        {"--provider Niemand --zone 3 --seconds 60", 2, "brisomat-cli: no provider named"},
        {"--provider Alpha --seconds 60", 2, "brisomat-cli: give --zone or --country"},
        {"--provider Alpha --zone 3", 2, "brisomat-cli: give --seconds or --duration"},
        {"--provider Alpha --zone 9 --seconds 60", 2, "brisomat-cli: --zone must lie"},
        {"--provider Alpha --country Schweiz --seconds 60 --hourly", 2,
         "brisomat-cli: --country goes with"},
        // The time is checked before pricing: a non-number keeps the conversion message,
        // a missing field or a value out of range is no valid time; both exit 1.
        {"--provider Alpha --zone 3 --time 24:00:00 --seconds 60", 1,
         "brisomat-cli: '24:00:00' is not a valid time\n"},
        {"--provider Alpha --zone 3 --time -1:00:00 --seconds 60", 1,
         "brisomat-cli: '-1:00:00' is not a valid time\n"},
        {"--provider Alpha --zone 3 --time 9:60:00 --seconds 60", 1,
         "brisomat-cli: '9:60:00' is not a valid time\n"},
        {"--provider Alpha --zone 3 --time 9:00 --seconds 60", 1,
         "brisomat-cli: '9:00' is not a valid time\n"},
        {"--provider Alpha --zone 3 --time 9:00:00:00 --seconds 60", 1,
         "brisomat-cli: '9:00:00:00' is not a valid time\n"},
        // Durations add in 64 bits: what passes 2^31 seconds is refused, not wrapped.
        {"--provider Alpha --zone 3 --duration 1193047:0:0", 2, "brisomat-cli: --duration"},
        {"--provider Alpha --zone 3 --duration 596524:0:0", 2, "brisomat-cli: --duration"},
        {"--provider Alpha --zone 3 --duration -1:0:0", 2, "brisomat-cli: --duration"},
        {"--provider Alpha --zone 3 --seconds -1", 2, "brisomat-cli: --seconds"},
        {"--provider Web --zone 3 --seconds 60", 2,
         "brisomat-cli: 'Web' is an internet provider: add --internet"},
        {"--provider Alpha --provider Alpha --zone 3 --seconds 60", 2,
         "brisomat-cli: option --provider given twice"},
        {"--provider Alpha --zone 3 --seconds 60 --ini x", 2,
         "brisomat-cli: global options go before the command"},
    };
    for (const auto& f : faelle) {
        const fixture::TCliErgebnis ergebnis = Aufruf(f.Argumente);
        EXPECT_EQ(ergebnis.Status, f.Status) << f.Argumente;
        EXPECT_EQ(ergebnis.Fehler.rfind(f.Meldung, 0), 0u)
            << f.Argumente << ": " << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Aus, "");
    }
}

} // namespace
} // namespace brisomat
