// brisomat-cli dial-string: the dial string printed, refusals with exit status 1 and the
// program's message, missing parts as usage errors.
#include "fixtures/cli_runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// The tests share one scratch folder, made before the first test and removed after the last. The
// command is run afresh for every table row and judged by its exit status and its two output
// streams.
class DialStringBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps two runs of this suite at the same time from using, or deleting,
        // each other's folder.
        Ordner = fs::temp_directory_path() / ("brisomat-dial-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }
    static fixture::TCliErgebnis Aufruf(const std::string& argumente) {
        return fixture::CliAufruf("dial-string " + argumente, Ordner);
    }
    static inline fs::path Ordner;
};

TEST_F(DialStringBefehl, PrintsTheDialString) {
    struct Fall {
        const char* Argumente;
        const char* Aus;
    };
    // The parts are joined in dialling order, so the first row gives 0 + 01013 + 030 + 1234567.
    // The newline belongs to the expected output. The last row has a comma, which needs --line to
    // be accepted.
    const Fall faelle[] = {
        {"--outside-line 0 --prefix 01013 --area 030 --number '123 45 67'", "0010130301234567\n"},
        {"--prefix 01033 --area 030 --number 1234567", "0301234567\n"},
        {"--area 030 --number 1234567", "0301234567\n"},
        {"--prefix 01013 --area 0043 --number 15551234", "01013004315551234\n"},
        {"--outside-line 0, --area 030 --number 1234567 --line", "0,0301234567\n"},
    };
    for (const Fall& f : faelle) {
        const auto e = Aufruf(f.Argumente);
        EXPECT_EQ(e.Status, 0) << f.Argumente << e.Fehler;
        EXPECT_EQ(e.Aus, f.Aus) << f.Argumente;
    }
}

TEST_F(DialStringBefehl, RefusalsAndUsageErrors) {
    struct Fall {
        const char* Argumente;
        int Status;
        const char* Fehlerteil;
    };
    // 030 plus 28 digits makes 31 characters, one more than --line takes. The same number without
    // --line passes with status 0.
    const Fall faelle[] = {
        {"--outside-line '0;' --area 030 --number 1234567 --line", 1,
         "brisomat-cli: Die Nummer \"0;0301234567\" enth\xC3\xA4lt das Zeichen \";\""},
        {"--outside-line 0, --area 030 --number 1234567", 1, "das Zeichen \",\""},
        {"--area 030 --number 1234567890123456789012345678 --line", 1, "l\xC3\xA4nger als 30"},
        {"--area 030 --number 1234567890123456789012345678", 0, ""},
        {"--number 1234567", 2, "--area needs an area code"},
        {"--area '' --number 1234567", 2, "--area needs an area code"},
        {"--area 030", 2, "--number needs a number"},
        {"--area 030 --number 1 --dial", 2, "usage:"},
    };
    for (const Fall& f : faelle) {
        const auto e = Aufruf(f.Argumente);
        EXPECT_EQ(e.Status, f.Status) << f.Argumente;
        // An empty Fehlerteil is found at position 0 of any text, so the accepted row puts no
        // condition on standard error.
        EXPECT_NE(e.Fehler.find(f.Fehlerteil), std::string::npos) << e.Fehler;
        // A refused call must leave standard output empty, so that a caller reading it never picks
        // up part of a number.
        if (f.Status != 0) {
            EXPECT_EQ(e.Aus, "") << f.Argumente;
        }
    }
}

} // namespace
} // namespace brisomat
