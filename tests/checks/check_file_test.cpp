// The check file's line syntax: what a case reads as, and each malformed line pinned to
// its message.
#include "checks/check_file.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// One text covers the variants a line may have: both line endings, spaces around the fields, a
// trailing comment, a zone number or a country name, and the optional date as seventh field.
TEST(CheckFile, ReadsCasesAndSkipsCommentsAndBlankLines) {
    const TPruefDatei datei = PruefDateiLesen(
        "# sample\r\n"
        "\r\n"
        "  Alpha ; 3 ; 0 ; 9:05:00 ; 0:1:30 ; 0.10   # 90 s -> 2 min x 0.05\r\n"
        "Deutsche Telekom (ISDN);\xD6sterreich;2;23:59:59;1:0:0;1.234567;2005-01-01\n"
        "Web;8;1;0:00:00;0:0:0;0.0\n");
    ASSERT_TRUE(datei.Fehler.empty());
    ASSERT_EQ(datei.Faelle.size(), 3u);

    const TPruefFall& a = datei.Faelle[0];
    // Lines are counted as they stand in the file, so the comment and the blank line before this
    // case count too.
    EXPECT_EQ(a.Zeile, 3);
    EXPECT_EQ(a.Anbieter, "Alpha");
    EXPECT_EQ(a.Tarifbereich, 3);
    EXPECT_EQ(a.Tag, 0);
    EXPECT_EQ(a.Zeit, "9:05:00");
    EXPECT_EQ(a.Minute, 5);
    // 0:1:30 is 1 x 60 + 30 = 90 seconds; the one hour of the next case gives 3600.
    EXPECT_EQ(a.Dauer, 90);
    EXPECT_EQ(a.Erwartet, "0.10");
    // The decimals as written: 0.10 has 2 although its last digit is a zero, and 1.234567 has 6.
    EXPECT_EQ(a.Stellen, 2);
    EXPECT_FALSE(a.Datum.has_value());
    // The case without its expected cost and comment, with the spaces round the fields gone. A
    // date, when given, stays at the end, as the second case shows.
    EXPECT_EQ(a.Text, "Alpha;3;0;9:05:00;0:1:30");

    const TPruefFall& b = datei.Faelle[1];
    EXPECT_EQ(b.Zeile, 4);
    // A third-party reader of the field sees no digit here: a country name goes into Land and
    // leaves the zone at -1.
    EXPECT_EQ(b.Tarifbereich, -1);
    EXPECT_EQ(b.Land, "\xD6sterreich");
    EXPECT_EQ(b.Tag, 2);
    EXPECT_EQ(b.Stunde, 23);
    EXPECT_EQ(b.Sekunde, 59);
    EXPECT_EQ(b.Dauer, 3600);
    EXPECT_EQ(b.Stellen, 6);
    ASSERT_TRUE(b.Datum.has_value());
    EXPECT_EQ(b.Datum->DatumText(), "20050101");
    EXPECT_EQ(b.Text, "Deutsche Telekom (ISDN);\xD6sterreich;2;23:59:59;1:0:0;2005-01-01");

    EXPECT_EQ(datei.Faelle[2].Tarifbereich, 8);
    // A call of no length is a valid case and not an error.
    EXPECT_EQ(datei.Faelle[2].Dauer, 0);
}

TEST(CheckFile, PinsEachMalformedLineToItsMessage) {
    struct Fall {
        const char* Zeile;
        const char* Meldung;
    };
    // Each line has a single fault, so the message shows which rule caught it. The limits sit
    // close to the valid values: 596524 hours are 2147486400 seconds and just exceed 2147483647,
    // while 596523 hours would be 2147482800 and fit.
    const Fall faelle[] = {
        {"A;3;0;10:00:00;0:1:0", "needs 6 or 7 fields separated by ';', not 5"},
        {"A;3;0;10:00:00;0:1:0;0.1;2026-01-01;x", "needs 6 or 7 fields separated by ';', not 8"},
        {" ;3;0;10:00:00;0:1:0;0.1", "no provider"},
        {"A; ;0;10:00:00;0:1:0;0.1", "no zone or country"},
        {"A;9;0;10:00:00;0:1:0;0.1", "zone '9' is not 0 to 8"},
        {"A;003;0;10:00:00;0:1:0;0.1", "zone '003' is not 0 to 8"},
        {"A;3;3;10:00:00;0:1:0;0.1", "day type '3' is not 0, 1 or 2"},
        {"A;3;;10:00:00;0:1:0;0.1", "day type '' is not 0, 1 or 2"},
        {"A;3;0;24:00:00;0:1:0;0.1", "time '24:00:00' is not H:MM:SS"},
        {"A;3;0;10:0:00;0:1:0;0.1", "time '10:0:00' is not H:MM:SS"},
        {"A;3;0;10:00;0:1:0;0.1", "time '10:00' is not H:MM:SS"},
        {"A;3;0;10:60:00;0:1:0;0.1", "time '10:60:00' is not H:MM:SS"},
        {"A;3;0;10:00:00;0:90;0.1", "duration '0:90' is not H:M:S"},
        {"A;3;0;10:00:00;0:1:0.5;0.1", "duration '0:1:0.5' is not H:M:S"},
        {"A;3;0;10:00:00;0:-1:0;0.1", "duration '0:-1:0' is not H:M:S"},
        {"A;3;0;10:00:00;596524:0:0;0.1",
         "duration '596524:0:0' is longer than 2147483647 seconds"},
        {"A;3;0;10:00:00;0:1:0;1", "expected cost '1' is not euro with 1 to 6 decimals"},
        {"A;3;0;10:00:00;0:1:0;1.", "expected cost '1.' is not euro with 1 to 6 decimals"},
        {"A;3;0;10:00:00;0:1:0;.5", "expected cost '.5' is not euro with 1 to 6 decimals"},
        {"A;3;0;10:00:00;0:1:0;0,05", "expected cost '0,05' is not euro with 1 to 6 decimals"},
        {"A;3;0;10:00:00;0:1:0;-0.05", "expected cost '-0.05' is not euro with 1 to 6 decimals"},
        {"A;3;0;10:00:00;0:1:0;0.1234567",
         "expected cost '0.1234567' is not euro with 1 to 6 decimals"},
        {"A;3;0;10:00:00;0:1:0;0.1;2026-13-01", "date '2026-13-01' is not YYYY-MM-DD"},
        {"A;3;0;10:00:00;0:1:0;0.1;2026-2-01", "date '2026-2-01' is not YYYY-MM-DD"},
        {"A;3;0;10:00:00;0:1:0;0.1;20260101", "date '20260101' is not YYYY-MM-DD"},
    };
    for (const Fall& f : faelle) {
        const TPruefDatei datei = PruefDateiLesen(std::string("# head\n") + f.Zeile + "\n");
        EXPECT_TRUE(datei.Faelle.empty()) << f.Zeile;
        // Must hold before Fehler[0] is read, so it ends the test on failure, while the EXPECT
        // checks let the loop go on to the next line.
        ASSERT_EQ(datei.Fehler.size(), 1u) << f.Zeile;
        EXPECT_EQ(datei.Fehler[0].Zeile, 2) << f.Zeile;
        EXPECT_EQ(datei.Fehler[0].Meldung, f.Meldung) << f.Zeile;
    }
}

TEST(CheckFile, KeepsReadingAfterAMalformedLine) {
    // The two lines differ only in the cost: 1 has no decimals and is refused, 0.1 is read. The
    // good case still carries its own line number, 2.
    const TPruefDatei datei = PruefDateiLesen("A;3;0;10:00:00;0:1:0;1\n"
                                              "A;3;0;10:00:00;0:1:0;0.1\n");
    ASSERT_EQ(datei.Fehler.size(), 1u);
    EXPECT_EQ(datei.Fehler[0].Zeile, 1);
    ASSERT_EQ(datei.Faelle.size(), 1u);
    EXPECT_EQ(datei.Faelle[0].Zeile, 2);
}

} // namespace
} // namespace brisomat
