// brisomat-cli verify, pack --checks/--verify and update-file on small data files.
#include "fixtures/cli_runner.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Alpha (prefix 01011): "60#60", 0.05 from 8 to 18 o'clock.
constexpr const char* Bestanden = "# all pass\n"
                                  "Alpha;3;0;10:00:00;0:1:30;0.10   # 2 x 0.05\n"
                                  "01011;3;0;7:00:00;0:1:0;0.02\n";
constexpr const char* Falsch = "Alpha;3;0;10:00:00;0:1:0;0.06\n";

// Gives each test a folder of its own, named after the process id and the test, so that parallel
// runs do not overwrite each other's files. It holds a packed three-stream data file, the same
// streams as loose text for pack, and one passing and one failing check file.
class VerifyBefehl : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() /
                 ("brisomat-verify-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Ordner / "daten");
        Schreiben("daten/Anbieter.dat", fixture::DatenDatei(fixture::KleinerDatensatz()));
        // Packen names Anbieter.txt, Internet.txt and Laender.txt, so the stream names in the
        // fixture have to stay these three.
        for (const auto& stream : fixture::KleinerDatensatz())
            Schreiben(stream.Name + ".txt", stream.Daten);
        Schreiben("gut.txt", Bestanden);
        Schreiben("falsch.txt", Falsch);
    }
    void TearDown() override { fs::remove_all(Ordner); }

    // Binary mode keeps line ends and single high bytes as given. The temporary stream is closed
    // at the end of the statement, so the content is on disk before the CLI starts.
    void Schreiben(const std::string& name, const std::string& inhalt) const {
        std::ofstream(Ordner / name, std::ios::binary) << inhalt;
    }
    // A file that cannot be opened reads as "", the same as an empty one; tests for a missing file
    // therefore ask fs::exists.
    std::string Lesen(const std::string& name) const {
        std::stringstream text;
        text << std::ifstream(Ordner / name, std::ios::binary).rdbuf();
        return text.str();
    }
    // Quoted for the command line; a name with a single quote in it would end the quoting early.
    std::string Pfad(const std::string& name) const { return "'" + (Ordner / name).string() + "'"; }

    // Runs the CLI with the test's data folder on a fixed Wednesday.
    fixture::TCliErgebnis Aufruf(const std::string& argumente,
                                 const std::string& daten = "daten") const {
        // The data folder and the clock stand before the command's name. The fixed clock keeps
        // undated checks from depending on the day the test runs.
        return fixture::CliAufruf(
            "--data-dir " + Pfad(daten) + " --now '2026-12-16 12:00:00' " + argumente, Ordner);
    }
    // pack of the three text streams into FILE, with further options.
    fixture::TCliErgebnis Packen(const std::string& datei, const std::string& optionen) const {
        // The options go in front of the NAME=FILE pairs. Packing to daten/Anbieter.dat replaces
        // the file SetUp wrote, and later calls of Aufruf then read the new one.
        return Aufruf("pack -o " + Pfad(datei) + " " + optionen +
                      " Anbieter=" + Pfad("Anbieter.txt") + " Internet=" + Pfad("Internet.txt") +
                      " Laender=" + Pfad("Laender.txt"));
    }

    fs::path Ordner;
};

TEST_F(VerifyBefehl, ACheckFileThatPassesExitsZero) {
    const auto r = Aufruf("verify " + Pfad("gut.txt"));
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_EQ(r.Aus, "checks: 2, failed: 0\n");
    EXPECT_EQ(r.Fehler, "");
}

TEST_F(VerifyBefehl, FailedAndMalformedLinesExitOne) {
    Schreiben("gemischt.txt", std::string(Bestanden) + Falsch +
                                  "Alpha;3;0;10:00:00;0:1:0;1\n"
                                  "Zaunk\xF6nig;3;0;10:00:00;0:1:0;0.1\n");
    const auto r = Aufruf("verify " + Pfad("gemischt.txt"));
    EXPECT_EQ(r.Status, 1);
    // Texts of the data are printed as UTF-8.
    EXPECT_EQ(r.Aus, "line 4\tAlpha;3;0;10:00:00;0:1:0\t0.06\t0.050000\n"
                     "line 6\tZaunk\xC3\xB6nig;3;0;10:00:00;0:1:0\t0.1\t"
                     "no provider named 'Zaunk\xC3\xB6nig'\n"
                     "checks: 5, failed: 3\n");
    // A malformed line goes to standard error, apart from the failed cases on standard output, yet
    // it counts in both totals of the summary.
    EXPECT_EQ(r.Fehler, "line 5: expected cost '1' is not euro with 1 to 6 decimals\n");
}

TEST_F(VerifyBefehl, ChecksTravelInsideTheDataFile) {
    auto r = Packen("daten/Anbieter.dat", "--checks " + Pfad("gut.txt"));
    ASSERT_EQ(r.Status, 0) << r.Fehler;
    r = Aufruf("unpack " + Pfad("daten/Anbieter.dat"));
    // The tab belongs to the listing's format of name, tab, size, so this matches the stream's
    // entry and not the word somewhere else.
    EXPECT_NE(r.Aus.find("Pruefungen\t"), std::string::npos) << r.Aus;
    r = Aufruf("verify");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_EQ(r.Aus, "checks: 2, failed: 0\n");
    // A file named on the command line takes the place of the checks inside.
    r = Aufruf("verify " + Pfad("falsch.txt"));
    EXPECT_EQ(r.Status, 1);
    // The summary is the last line; cutting from the last "checks:" skips the line of the failed
    // case above it.
    EXPECT_EQ(r.Aus.substr(r.Aus.rfind("checks:")), "checks: 1, failed: 1\n");
    // The fourth stream must not disturb the other commands: the provider list is read from the
    // repacked file.
    r = Aufruf("providers");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Aus, "0\tAlpha\t01011\n1\tDeutsche Telekom (ISDN)\t01033\n");
}

TEST_F(VerifyBefehl, AThreeStreamFileHasNoChecks) {
    auto r = Aufruf("verify");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Fehler, "brisomat-cli: no checks\n");
    EXPECT_EQ(Aufruf("providers").Status, 0);
    // Nor does a check file of comments only pass.
    Schreiben("leer.txt", "# nothing yet\n\n");
    // A file without a single case exits 1, so an empty check file cannot pass for a successful
    // run.
    r = Aufruf("verify " + Pfad("leer.txt"));
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Fehler, "brisomat-cli: no checks\n");
}

TEST_F(VerifyBefehl, NeedsUsableDataAndAReadableCheckFile) {
    // The folder "nirgends" is never created, so the data file is missing while the check file is
    // fine; the next call turns this round.
    auto r = Aufruf("verify " + Pfad("gut.txt"), "nirgends");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Fehler.find("Anbieter.dat: does not exist"), std::string::npos) << r.Fehler;
    r = Aufruf("verify " + Pfad("fehlt.txt"));
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Fehler.find("Cannot read file"), std::string::npos) << r.Fehler;
    // Two check files are wrong usage and exit 2, while data or files that cannot be read exit 1.
    r = Aufruf("verify " + Pfad("gut.txt") + " " + Pfad("falsch.txt"));
    EXPECT_EQ(r.Status, 2);
}

TEST_F(VerifyBefehl, PackVerifyWritesOnlyDataWhoseChecksPass) {
    // An existing target shows that a failed --verify keeps the old file; neu.dat below shows that
    // it creates no new one either.
    Schreiben("alt.dat", "old bytes");
    auto r = Packen("alt.dat", "--checks " + Pfad("falsch.txt") + " --verify");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Aus, "line 1\tAlpha;3;0;10:00:00;0:1:0\t0.06\t0.050000\n"
                     "checks: 1, failed: 1\n");
    EXPECT_EQ(Lesen("alt.dat"), "old bytes");
    r = Packen("neu.dat", "--checks " + Pfad("falsch.txt") + " --verify");
    EXPECT_EQ(r.Status, 1);
    EXPECT_FALSE(fs::exists(Ordner / "neu.dat"));

    // Asking for --verify without packing any checks fails too, instead of writing a file nobody
    // has checked.
    r = Packen("neu.dat", "--verify");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Fehler, "brisomat-cli: no checks\n");
    EXPECT_FALSE(fs::exists(Ordner / "neu.dat"));

    // Encrypted and stored, the checks run on the bytes as they are written.
    r = Packen("daten/Anbieter.dat", "--stored --checks " + Pfad("gut.txt") + " --verify");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_EQ(r.Aus, "checks: 2, failed: 0\n");
    EXPECT_EQ(Aufruf("verify").Status, 0);
    // The key is given only with --encrypt, and that is enough for the checks to run on the
    // encrypted result.
    r = Packen("geheim.dat", "--encrypt k --checks " + Pfad("gut.txt") + " --verify");
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    EXPECT_TRUE(fs::exists(Ordner / "geheim.dat"));
}

TEST_F(VerifyBefehl, PackRefusesChecksGivenTwice) {
    // Both --checks and Pruefungen= fill the same stream. Naming it twice is wrong usage even
    // when, as here, both name the same file.
    const auto r =
        Packen("neu.dat", "--checks " + Pfad("gut.txt") + " Pruefungen=" + Pfad("gut.txt"));
    EXPECT_EQ(r.Status, 2);
    EXPECT_FALSE(fs::exists(Ordner / "neu.dat"));
}

TEST_F(VerifyBefehl, UpdateFileWritesWhatTheUpdateCheckReads) {
    auto r = Aufruf("update-file --version 1.00.21 --data-date 20270101 -o " + Pfad("update.dat"));
    EXPECT_EQ(r.Status, 0) << r.Fehler;
    // Version and date stand on a line each, both ended by CR LF, the last one included.
    EXPECT_EQ(Lesen("update.dat"), "1.00.21\r\n20270101\r\n");

    struct Fall {
        const char* Argumente;
    };
    // In order: a date of seven digits, one with dashes, one with a letter, an empty version and
    // no version at all. Each text ends in -o because the loop appends the output path.
    const Fall falsch[] = {{"--version 1.00.21 --data-date 2027011 -o"},
                           {"--version 1.00.21 --data-date 2027-01-01 -o"},
                           {"--version 1.00.21 --data-date 2027010a -o"},
                           {"--version '' --data-date 20270101 -o"},
                           {"--data-date 20270101 -o"}};
    for (const Fall& f : falsch) {
        r = Aufruf(std::string("update-file ") + f.Argumente + " " + Pfad("falsch.dat"));
        EXPECT_EQ(r.Status, 2) << f.Argumente;
        EXPECT_FALSE(fs::exists(Ordner / "falsch.dat")) << f.Argumente;
    }
}

} // namespace
} // namespace brisomat
