// brisomat-cli info on a small data file: the information text, "--" and the tariff grid,
// for a fixed-network and an internet provider, and its errors.
#include "fixtures/cli_runner.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// The data file is written once for the suite, and the tests only read it, so they can run in any
// order. A test starts the program through Aufruf and compares exit status, output and error text.
class InfoBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps the folders of test runs going on at the same time apart, so one
        // run's clean-up does not remove another's data.
        Ordner = fs::temp_directory_path() / ("brisomat-info-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        auto streams = fixture::KleinerDatensatz();
        // "Web" gets a base fee without "#": its fee part is no number.
        auto internet = fixture::Verbinden({{"Kopf", "*"},
                                            fixture::InternetSatz("1", "Netz", "Tag"),
                                            fixture::InternetSatz("2", "Web", "")});
        // Skips the two strings of the head and the 18 of "Netz", which lands on element 29: field
        // 9, counted from 0, of "Web".
        internet[2 + 18 + 9] = "20";
        streams[1].Daten = fixture::StreamText(internet);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test starts the program. Binary mode keeps the bytes unchanged.
        std::ofstream(Ordner / "Anbieter.dat", std::ios::binary) << fixture::DatenDatei(streams);
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }

    // The arguments are appended as they stand, so a provider name with blanks or brackets has to
    // bring its own single quotes.
    static fixture::TCliErgebnis Aufruf(const std::string& argumente) {
        return fixture::CliAufruf("--data-dir '" + Ordner.string() + "' info " + argumente, Ordner);
    }

    static inline fs::path Ordner;
};

TEST_F(InfoBefehl, FixedNetworkProviderTextThenItsBandsPerMinute) {
    const auto r = Aufruf("--provider Alpha --zone 3");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    // The two empty lines before "--" are the separator and the empty notes, which still take
    // their line.
    EXPECT_EQ(r.Aus, "Alpha\nwww.example.com\n01011\n0800 000\nist nicht erforderlich!\n"
                     "Call-by-Call\n\n\n--\n"
                     "---\t0 Uhr\t8 Uhr\t0.0200\tMinute\n"
                     "---\t8 Uhr\t18 Uhr\t0.0500\tMinute\n"
                     "---\t18 Uhr\t24 Uhr\t0.0300\tMinute\n");
}

TEST_F(InfoBefehl, ZoneAndDayChooseTheLine) {
    // The local zone (item 0) is line 9, where the Telekom has its own weekend band.
    const auto r = Aufruf("--provider 'Deutsche Telekom (ISDN)' --zone 0 --day 1");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    // The search starts at "--", so this band has to be the first row of the grid; the provider
    // text before it is left open.
    EXPECT_NE(r.Aus.find("--\n---\t0 Uhr\t24 Uhr\t0.0400\tMinute\n"), std::string::npos) << r.Aus;
}

TEST_F(InfoBefehl, InternetProviderShowsItsPublishedAccessAndLineZero) {
    const auto r = Aufruf("--provider 'Netz (Tag)' --internet --zone 5 --day 1");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_EQ(r.Aus, "Netz\nwww.example.net\n019300000\nist nicht erforderlich!\nuser\npass\n\n"
                     "Es werden keine Extrakosten f\xC3\xBCr die Einwahl berechnet.\n--\n"
                     "---\t0 Uhr\t24 Uhr\t0.0080\tMinute\n");
}

TEST_F(InfoBefehl, UnknownProviderIsUsageAndBadBaseFeeFailsTheWork) {
    const struct {
        const char* Argumente;
        int Status;
        const char* Fehler;
    } faelle[] = {
        {"--provider Gamma", 2, "no provider named 'Gamma'"},
        {"--provider Netz", 2, "no provider named 'Netz'"}, // internet names need --internet
        {"--provider Alpha --zone 8", 2, "--zone"},
        {"--provider Alpha --day 2", 2, "--day"},
        {"--zone 3", 2, "--provider is missing"},
        {"--provider Web --internet", 1, "brisomat-cli: '' is not a valid floating point value\n"},
    };
    // Status 2 stands for arguments that do not fit, status 1 for a valid call that failed on the
    // data.
    for (const auto& f : faelle) {
        const auto r = Aufruf(f.Argumente);
        EXPECT_EQ(r.Status, f.Status) << f.Argumente;
        EXPECT_NE(r.Fehler.find(f.Fehler), std::string::npos) << f.Argumente << ": " << r.Fehler;
    }
}

} // namespace
} // namespace brisomat
