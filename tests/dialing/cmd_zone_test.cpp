// brisomat-cli zone against the bundled sample: the printed decision, the own-code hint,
// conversion errors and usage.
#include "container/scrambler.hpp"
#include "data/files.hpp"
#include "fixtures/cli_runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// The folder holds a scrambled area-code list and a settings file. Both take effect only in rows
// that name them with --areacodes or --ini; other rows use the bundled list and no stored own
// code.
class ZoneBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Ordner = fs::temp_directory_path() / ("brisomat-zone-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        // A small list with one code in each part: 0761 stands under Ortsnetze and comes out as
        // zone 1, 0721 stands under Region and comes out as zone 2.
        std::string roh = "Ortsnetze\r\nx\r\ny\r\n0761\r\n\r\nRegion\r\n0721 Karlsruhe\r\n";
        // The buffer is scrambled in place and must be so before it is written, because an
        // area-code file in plain text is refused.
        ScrambleBuffer(roh, StartschluesselVorwahl);
        ASSERT_TRUE(DateiErsetzen((Ordner / "Vorwahl.dat").string(), roh));
        ASSERT_TRUE(DateiErsetzen((Ordner / "Kalvino.ini").string(), "[LCR]\r\nVorwahl=0561\r\n"));
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }
    static fixture::TCliErgebnis Aufruf(const std::string& argumente) {
        return fixture::CliAufruf(argumente, Ordner);
    }
    static inline fs::path Ordner;
};

TEST_F(ZoneBefehl, PrintsZoneForeignAndCountry) {
    const std::string eigene = "--ini '" + (Ordner / "Kalvino.ini").string() + "' ";
    const std::string liste = " --areacodes '" + (Ordner / "Vorwahl.dat").string() + "'";
    // The output columns are zone, foreign flag and country. 0043 sets the flag and names the
    // country, while 0099 and 00800 get zone 3 with flag 0 and no name. An empty area code prints
    // nothing and still succeeds.
    struct Fall {
        std::string Argumente;
        const char* Aus;
    } faelle[] = {
        {"zone 05601 --own 0721", "1\t0\t\n"}, // bundled list: near zone
        {"zone 05622 --own 0721", "2\t0\t\n"}, // bundled list: Region 50
        {eigene + "zone 0561", "0\t0\t\n"},    // own code from the settings file
        {"zone 0561 --own 0561" + liste, "0\t0\t\n"},
        {"zone 0761 --own 0561" + liste, "1\t0\t\n"}, // raw layout read
        {"zone 0721 --own 0561" + liste, "2\t0\t\n"},
        {"zone 0171 --own 0561", "4\t0\t\n"},
        {"zone 0043 --own 0561", "3\t1\t\xC3\x96sterreich\n"},
        {"zone 0099 --own 0561", "3\t0\t\n"},
        {"zone 00800 --own 0561", "3\t0\t\n"},
        {"zone '' --own 0561", ""},
    };
    for (const auto& f : faelle) {
        const auto r = Aufruf(f.Argumente);
        EXPECT_EQ(r.Status, 0) << f.Argumente << ": " << r.Fehler;
        EXPECT_EQ(r.Aus, f.Aus) << f.Argumente;
        // Every row has an own code, from --own or the settings file, so the hint about a missing
        // one must not appear.
        EXPECT_EQ(r.Fehler, "") << f.Argumente;
    }
}

TEST_F(ZoneBefehl, MissingOwnCodeIsHintedAndTheDetectionGoesOn) {
    const auto r = Aufruf("zone 0561");
    EXPECT_EQ(r.Status, 0);
    // The hint goes to standard error and the result is still printed: zone 1 here, where 0561 as
    // own code gives zone 0.
    EXPECT_EQ(r.Aus, "1\t0\t\n");
    EXPECT_EQ(r.Fehler, "F\xC3\xBCr die automatische Auswahl des richtigen Tarifbereichs\n"
                        "bitte noch in den Einstellungen die eigene Vorwahl eingeben!\n");
}

TEST_F(ZoneBefehl, ErrorsAndUsage) {
    // Codes must be plain decimal digits, so the hexadecimal 0x1F is refused like a stray letter.
    // Bad values and unreadable files end with status 1, a wrong command line with 2.
    struct Fall {
        const char* Argumente;
        int Status;
        const char* Fehler; // start of standard error
    } faelle[] = {
        {"zone 05a1 --own 0561", 1, "brisomat-cli: '05a1' is not a valid integer value\n"},
        {"zone 0561 --own x", 1, "brisomat-cli: 'x' is not a valid integer value\n"},
        {"zone 0x1F --own 0561", 1, "brisomat-cli: '0x1F' is not a valid integer value\n"},
        {"zone 0561 --own 0561 --areacodes /nonexistent/Vorwahl.dat", 1,
         "brisomat-cli: cannot read /nonexistent/Vorwahl.dat\n"},
        {"zone", 2, "brisomat-cli: zone needs one area code\n"},
        {"zone 0561 0562", 2, "brisomat-cli: zone needs one area code\n"},
        {"zone 0561 --own", 2, "brisomat-cli: option --own needs a value\n"},
    };
    for (const auto& f : faelle) {
        const auto r = Aufruf(f.Argumente);
        EXPECT_EQ(r.Status, f.Status) << f.Argumente;
        // Just the beginning is compared, so further text after the message does not fail a row.
        EXPECT_TRUE(r.Fehler.starts_with(f.Fehler)) << f.Argumente << ": " << r.Fehler;
        EXPECT_EQ(r.Aus, "") << f.Argumente;
    }
}

// A file named on the command line that gives no list is an error, not long distance.
TEST_F(ZoneBefehl, ExplicitFileWithoutAListFails) {
    // The space after the count is the only flaw. This file is scrambled properly, so its refusal
    // comes from its content and not from a wrong encoding.
    std::string zaehlerMitLeerzeichen = "1 \r\n0561\r\n";
    ScrambleBuffer(zaehlerMitLeerzeichen, StartschluesselVorwahl);
    const std::pair<const char*, std::string> dateien[] = {
        {"klartext.dat", "1\r\n0561\r\n"}, // never scrambled
        {"zaehler.dat", zaehlerMitLeerzeichen},
    };
    for (const auto& [name, inhalt] : dateien) {
        const std::string pfad = (Ordner / name).string();
        ASSERT_TRUE(DateiErsetzen(pfad, inhalt));
        // The own code is valid and 0562 is a well-formed code, so the file is the one thing that
        // can make the command fail.
        const auto r = Aufruf("zone 0562 --own 0561 --areacodes '" + pfad + "'");
        EXPECT_EQ(r.Status, 1) << name;
        EXPECT_EQ(r.Aus, "") << name;
        EXPECT_EQ(r.Fehler, "brisomat-cli: " + pfad + " holds no area-code list\n") << name;
    }
}

} // namespace
} // namespace brisomat
