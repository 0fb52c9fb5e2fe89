// brisomat-cli report on a small data file: the file as the dialog writes it, the
// zero-duration rule, wrong usage and a file that cannot be written.
#include "build_paths.hpp"
#include "data/files.hpp"
#include "fixtures/cli_runner.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// One data folder serves all tests of the suite; the process id in its name keeps runs at the same
// time apart.
class ReportBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Ordner = fs::temp_directory_path() / ("brisomat-cli-report-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        // The stream is a temporary, closed at the end of the statement, so the data file is
        // complete before the program is started.
        std::ofstream(Ordner / "Anbieter.dat", std::ios::binary)
            << fixture::DatenDatei(fixture::KleinerDatensatz());
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }

    // A fixed --now makes the output repeatable, so that it can be compared byte by byte with a
    // stored file.
    static fixture::TCliErgebnis Aufruf(const std::string& argumente) {
        return fixture::CliAufruf("--data-dir '" + Ordner.string() +
                                      "' --now '2026-12-16 12:00:00' report " + argumente,
                                  Ordner);
    }
    // An absent file yields a marker text, so the comparison fails with a clear message instead of
    // reading an empty optional.
    static std::string Datei(const std::string& name) {
        return DateiLesen((Ordner / name).string()).value_or("<missing>");
    }

    // Static because the suite is set up before any test object exists.
    static inline fs::path Ordner;
};

TEST_F(ReportBefehl, WritesTheReportAsTheDialogDoes) {
    const auto ergebnis =
        Aufruf("--format TXT01 --blocks ort,fern --country \xC3\x96sterreich --period we "
               "--count 2 --select 0,1 -o '" + (Ordner / "a.txt").string() + "'");
    ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Fehler;
    // The report goes to the -o file alone; nothing may reach standard output.
    EXPECT_EQ(ergebnis.Aus, "");
    const auto erwartet =
        DateiLesen(std::string(BRISOMAT_SOURCE_DIR) + "/tests/report/data/cli_report.txt");
    ASSERT_TRUE(erwartet.has_value());
    EXPECT_EQ(Datei("a.txt"), *erwartet);

    // Only the selected providers; a duration of 0 becomes 601 seconds with the message.
    const auto null = Aufruf("--format HTML02 --blocks fern --select 0 --duration 0:0:0 -o '" +
                             (Ordner / "b.html").string() + "'");
    ASSERT_EQ(null.Status, 0) << null.Fehler;
    // The notice comes on the error stream although the status is 0. The literal is split after
    // \xA4 because the hex escape would otherwise take in the c that follows.
    EXPECT_EQ(null.Fehler, "Die Gespr\xC3\xA4" "chsdauer wurde auf 10 Minuten und 1 Sekunde "
                           "erh\xC3\xB6ht!\n");
    const std::string html = Datei("b.html");
    // 601 seconds read as 10:01.
    EXPECT_NE(html.find("von 10:01 Minuten<br>"), std::string::npos);
    EXPECT_NE(html.find("<td>Alpha</td>"), std::string::npos);
    EXPECT_EQ(html.find("Telekom"), std::string::npos);
    // The last 9 characters are the 7 of the closing tag and the line end CR LF.
    EXPECT_EQ(html.substr(html.size() - 9), "</html>\r\n");
}

TEST_F(ReportBefehl, WrongUsageAndFailedWrites) {
    const std::string ziel = " -o '" + (Ordner / "c.txt").string() + "'";
    // Wrong usage ends with status 2, a failed write with 1. The usage cases that name a target
    // use one in an existing folder, so the tested option is what makes them fail.
    const struct {
        std::string Argumente;
        int Status;
        const char* Meldung;
    } faelle[] = {
        {"--format TXT03" + ziel, 2, "brisomat-cli: --format takes"},
        {"--blocks fern", 2, "brisomat-cli: report needs --format"},
        {"--format TXT01", 2, "brisomat-cli: report needs -o FILE"},
        {"--format TXT01 --blocks fern,land" + ziel, 2, "brisomat-cli: --blocks takes"},
        {"--format TXT01 --period morgen" + ziel, 2, "brisomat-cli: --period takes"},
        {"--format TXT01 --count 100" + ziel, 2, "brisomat-cli: --count must lie between 0 and 99"},
        {"--format TXT01 --count x" + ziel, 2, "brisomat-cli: --count needs a whole number"},
        {"--format TXT01 --country Atlantis" + ziel, 2, "brisomat-cli: no country named"},
        {"--format TXT01 --duration 0:1x:0" + ziel, 2, "brisomat-cli: --duration needs"},
        {"--format TXT01 -o '" + (Ordner / "fehlt" / "d.txt").string() + "'", 1,
         "brisomat-cli: Die Auswertung konnte nicht in die Datei \""},
    };
    for (const auto& f : faelle) {
        const auto ergebnis = Aufruf(f.Argumente);
        EXPECT_EQ(ergebnis.Status, f.Status) << f.Argumente;
        // rfind with position 0 matches only at the start of the message.
        EXPECT_EQ(ergebnis.Fehler.rfind(f.Meldung, 0), 0u) << f.Argumente << ": " << ergebnis.Fehler;
    }
    // c.txt is the target of the usage cases: a rejected call must not create it.
    EXPECT_FALSE(fs::exists(Ordner / "c.txt"));
    const auto fehlt = Aufruf("--format TXT01 -o '" + (Ordner / "fehlt" / "d.txt").string() + "'");
    EXPECT_NE(fehlt.Fehler.find("d.txt\" geschrieben werden: Der Ordner existiert nicht.\n"),
              std::string::npos);
}

} // namespace
} // namespace brisomat
