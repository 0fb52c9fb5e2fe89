// brisomat-cli charges, breakeven, hours and meter on a small data file: a per-minute and a
// per-second provider, one whose tariff ends at noon, two internet providers, two countries.
#include "fixtures/cli_runner.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// The order of the three fixed-line providers matters: --select takes their positions, so 0 is
// Minute, 1 is Sekunde and 2 is Kaputt.
std::vector<TStreamEintrag> Datensatz() {
    TFestnetzBlock minute;
    minute.NummerName = "1#Minute";
    // Each band is a pair of hours and a price per minute: 0.14 from 0 to 8 o'clock, 0.20 from 8
    // to 24. The tests on changing prices rest on this step at eight.
    minute.Band = "0008#0.14#0824#0.20#";
    TFestnetzBlock sekunde;
    sekunde.NummerName = "2#Sekunde";
    sekunde.Netzvorwahl = "01022";
    // A first block of 60 seconds, then blocks of one second.
    sekunde.Takt = "60#1";
    sekunde.Band = "0024#0.16#";
    TFestnetzBlock kaputt;
    kaputt.NummerName = "3#Kaputt";
    kaputt.Netzvorwahl = "01044";
    // The only band ends at noon. A call that reaches past twelve has no price, which is how the
    // tests below provoke a pricing error in a data file that still loads.
    kaputt.Band = "0012#0.01#";
    TZeilen festnetz = Verbinden({minute.Zeilen(), sekunde.Zeilen(), kaputt.Zeilen()});
    festnetz[19] = "20261201";
    // The second internet provider has no tariff name, so it is shown as plain "Web", while the
    // first becomes "Netz (Tag)".
    const TZeilen internet =
        Verbinden({{"Kopf", "*"}, InternetSatz("1", "Netz", "Tag"), InternetSatz("2", "Web", "")});
    TZeilen laender;
    for (int zone = 0; zone < 6; ++zone)
        for (const char* nummer : {"01", "02", "03"})
            laender.push_back(std::string(nummer) + "#0024#0.30");
    // The line after Austria is its own tariff: 0.09 a minute in one-second blocks, thus 0.0015 a
    // second. The country name is stored with \xD6 as a single byte, while the commands below pass
    // the same letter as two UTF-8 bytes, so finding the country also needs the conversion between
    // them.
    const TZeilen rest{"0093#Welt 4#Afghanistan", "0043#Euro 1#\xD6sterreich", "01#0024#0.09/1#1",
                       "0041#Euro 1#Schweiz", "Ende"};
    laender.insert(laender.end(), rest.begin(), rest.end());
    return {{"Anbieter", StreamText(festnetz)},
            {"Internet", StreamText(internet)},
            {"Laender", StreamText(laender)}};
}

class KurvenBefehle : public ::testing::Test {
protected:
    // The data file is written once and shared by the whole suite. The process id in the folder's
    // name keeps test processes running at the same time apart. The temporary stream closes at the
    // end of its statement, so the file is complete before the first command reads it.
    static void SetUpTestSuite() {
        Ordner = fs::temp_directory_path() / ("brisomat-curves-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        std::ofstream(Ordner / "Anbieter.dat", std::ios::binary) << DatenDatei(Datensatz());
    }
    static void TearDownTestSuite() { fs::remove_all(Ordner); }

    // A Wednesday noon.
    static TCliErgebnis Aufruf(const std::string& argumente) {
        // The fixed --now keeps results independent of the day on which the tests run. The quotes
        // keep a folder name with spaces in one argument.
        return CliAufruf("--data-dir '" + Ordner.string() + "' --now '2026-12-16 12:00:00' " +
                             argumente,
                         Ordner);
    }

    static inline fs::path Ordner;
};

TEST_F(KurvenBefehle, PrintWhatTheCostFunctionsGive) {
    // A charge line is the call length in seconds, a tab and the cost so far, printed where the
    // cost rises. For Sekunde, second 61 opens a stretch raised to a full minute, giving 0.32, and
    // second 121 adds 0.16 / 60, giving 0.322667. The breakeven case names no start time and
    // expects the night price of 0.14 for Minute, although the clock stands at noon.
    const struct {
        const char* Argumente;
        const char* Aus;
    } faelle[] = {
        // every later stretch of "60#1" is raised to the first minute
        {"charges --provider Sekunde --zone 3 --max 123",
         "1\t0.160000\n61\t0.320000\n121\t0.322667\n122\t0.325333\n123\t0.328000\n"},
        // the hour's price changes at 8 o'clock
        {"charges --provider Minute --zone 3 --time 7:59:00 --max 121",
         "1\t0.140000\n61\t0.340000\n121\t0.540000\n"},
        // the country's own line with its own Takt code, no fee, whatever the day
        {"charges --provider Minute --country \xC3\x96sterreich --day 1 --max 2",
         "1\t0.001500\n2\t0.003000\n"},
        {"breakeven --zone 3 --max 400 --select 0,1",
         "1\t120\tMinute\n121\t157\tSekunde\n158\t180\tMinute\n181\t209\tSekunde\n"
         "210\t210\tMinute, Sekunde\n211\t240\tMinute\n241\t262\tSekunde\n263\t300\tMinute\n"
         "301\t314\tSekunde\n315\t315\tMinute, Sekunde\n316\t360\tMinute\n361\t367\tSekunde\n"
         "368\t400\tMinute\n"},
        // internet providers by their display names; equal costs tie
        {"breakeven --internet --max 60", "1\t60\tNetz (Tag), Web\n"},
        {"hours --internet --seconds 60 --all --select 0",
         "0:00\tNetz (Tag)\t0.010000\n1:00\tNetz (Tag)\t0.010000\n2:00\tNetz (Tag)\t0.010000\n"
         "3:00\tNetz (Tag)\t0.010000\n4:00\tNetz (Tag)\t0.010000\n5:00\tNetz (Tag)\t0.010000\n"
         "6:00\tNetz (Tag)\t0.010000\n7:00\tNetz (Tag)\t0.010000\n8:00\tNetz (Tag)\t0.010000\n"
         "9:00\tNetz (Tag)\t0.010000\n10:00\tNetz (Tag)\t0.010000\n11:00\tNetz (Tag)\t0.010000\n"
         "12:00\tNetz (Tag)\t0.010000\n13:00\tNetz (Tag)\t0.010000\n14:00\tNetz (Tag)\t0.010000\n"
         "15:00\tNetz (Tag)\t0.010000\n16:00\tNetz (Tag)\t0.010000\n17:00\tNetz (Tag)\t0.010000\n"
         "18:00\tNetz (Tag)\t0.010000\n19:00\tNetz (Tag)\t0.010000\n20:00\tNetz (Tag)\t0.010000\n"
         "21:00\tNetz (Tag)\t0.010000\n22:00\tNetz (Tag)\t0.010000\n23:00\tNetz (Tag)\t0.010000\n"},
    };
    // Costs and messages are compared in full, and an empty error stream is part of the result: a
    // warning on a command that succeeds would fail the test.
    for (const auto& f : faelle) {
        const TCliErgebnis e = Aufruf(f.Argumente);
        EXPECT_EQ(e.Status, 0) << f.Argumente << "\n" << e.Fehler;
        EXPECT_EQ(e.Aus, f.Aus) << f.Argumente;
        EXPECT_EQ(e.Fehler, "") << f.Argumente;
    }
}

TEST_F(KurvenBefehle, HoursFollowTheCallIntoTheNextHour) {
    // A 20-minute call from 7:45 costs 15 minutes at 0.14 and 5 at 0.20, less than 20 minutes
    // at 0.16; the call that starts at eight is cheaper with the per-second provider.
    const TCliErgebnis e = Aufruf("hours --zone 3 --duration 0:20:0 --step 15 --select 0,1");
    // The remaining checks read the table, so they make sense only if the command succeeded.
    ASSERT_EQ(e.Status, 0) << e.Fehler;
    // One line per start time: 24 hours in steps of 15 minutes make 96.
    EXPECT_EQ(std::count(e.Aus.begin(), e.Aus.end(), '\n'), 96);
    // At 7:30 the call ends before eight: 20 minutes at 0.14 are 2.80. At 8:00 Minute would cost
    // 4.00 and Sekunde costs 20 times 0.16, or 3.20. The leading line break ties the match to the
    // start of a line; without it, 17:30 would match as well.
    EXPECT_NE(
        e.Aus.find("\n7:30\tMinute\t2.800000\n7:45\tMinute\t3.100000\n8:00\tSekunde\t3.200000\n"),
        std::string::npos)
        << e.Aus;
}

TEST_F(KurvenBefehle, ProvidersThatCannotBePricedAreLeftOutAndNamed) {
    // Kaputt has no price after noon: from 11:59 its second minute fails.
    TCliErgebnis e = Aufruf("breakeven --zone 3 --time 11:59:00 --max 120 --select 0,2");
    // A comparison succeeds as long as another provider can be priced; the one left out shows up
    // on the error stream alone.
    EXPECT_EQ(e.Status, 0);
    EXPECT_EQ(e.Aus, "1\t120\tMinute\n");
    // rfind with position 0 tests for a prefix. The text after the provider's name is left open.
    EXPECT_EQ(e.Fehler.rfind("brisomat-cli: EConvertError bei Kaputt: ", 0), 0u) << e.Fehler;

    e = Aufruf("hours --zone 3 --seconds 60 --select 0,2");
    EXPECT_EQ(e.Status, 0);
    // The first 20 characters are exactly the midnight line without its line break.
    EXPECT_EQ(e.Aus.substr(0, 20), "0:00\tMinute\t0.140000");
    EXPECT_NE(e.Fehler.find("EConvertError bei Kaputt: "), std::string::npos) << e.Fehler;

    // One provider asked for: its error ends the command.
    e = Aufruf("charges --provider Kaputt --zone 3 --time 11:59:00 --max 61");
    // Status 1 stands for work that failed, 2 for a command line that was refused.
    EXPECT_EQ(e.Status, 1);
    // The first minute can still be priced, yet no charge line for it is printed ahead of the
    // failure.
    EXPECT_EQ(e.Aus, "");
    EXPECT_EQ(e.Fehler.rfind("brisomat-cli: ", 0), 0u);
}

TEST_F(KurvenBefehle, WrongUsageExitsWithTwo) {
    // The limits are tested right beside their edges: 14400 seconds are four hours, so 14401 is
    // one too many, and 0 is too short. Zone and country do not go with --internet, hours needs a
    // call length and takes no start time, and a step of 30 is refused where 15 is accepted above.
    for (const char* argumente : {
             "charges --zone 3",
             "charges --provider Minute --zone 3 --max 14401",
             "charges --provider Minute --zone 3 --max 0",
             "charges --provider Niemand --zone 3",
             "breakeven --internet --zone 3",
             "breakeven --internet --country Schweiz",
             "breakeven --zone 3 --day 3",
             "breakeven",
             "hours --zone 3",
             "hours --zone 3 --seconds 60 --step 30",
             "hours --zone 3 --seconds 60 --time 1:00:00",
         }) {
        const TCliErgebnis e = Aufruf(argumente);
        EXPECT_EQ(e.Status, 2) << argumente;
        // Usage errors leave standard output empty, so a script reading it does not mistake a
        // message for data.
        EXPECT_EQ(e.Aus, "") << argumente;
    }
}

// The live meter in virtual time: Minute's price rises from 0.14 to 0.20 at 8:00.
TEST_F(KurvenBefehle, MeterPrintsTheEventsOfACall) {
    // The same sentence serves the warning ahead of the change and the price event at the change,
    // so both are built from one string.
    const std::string wechsel = "ab 08:00 0,200 \u20ac/min statt 0,140 \u20ac/min";
    // The columns are the elapsed second, the event, the cost so far and a text that is empty for
    // charges. From 7:58:00 the new price starts at second 120, so the total goes 0.14, 0.28,
    // 0.48, 0.68. Where events share a second, the charge comes first and the price line already
    // shows the new total. Seconds count from 0: a call of 121 seconds still includes second 120,
    // and one of 0 seconds prints nothing and succeeds.
    const struct {
        const char* Argumente;
        std::string Aus;
    } faelle[] = {
        {"meter --provider Minute --zone 3 --start '2026-12-16 07:58:00' --seconds 181",
         "0\tcharge\t0.140000\t\n"
         "0\twarning\t0.140000\tIn 2 Minuten teurer: " +
             wechsel +
             "\n"
             "60\tcharge\t0.280000\t\n"
             "120\tcharge\t0.480000\t\n"
             "120\tprice\t0.480000\t" +
             wechsel +
             "\n"
             "180\tcharge\t0.680000\t\n"},
        // the warning at the lead time; ten seconds before each minute's charge
        {"meter --provider Minute --zone 3 --start '2026-12-16 07:58:00' --seconds 121 "
         "--lead 1 --block-warning",
         "0\tcharge\t0.140000\t\n"
         "50\tblock\t0.140000\tIn 10 Sekunden beginnt der n\u00e4chste Takt (60 Sekunden)\n"
         "60\tcharge\t0.280000\t\n"
         "60\twarning\t0.280000\tIn 1 Minute teurer: " +
             wechsel +
             "\n"
             "110\tblock\t0.280000\tIn 10 Sekunden beginnt der n\u00e4chste Takt (60 Sekunden)\n"
             "120\tcharge\t0.480000\t\n"
             "120\tprice\t0.480000\t" +
             wechsel + "\n"},
        // a foreign call on the country's own line: one price all day, by the second
        {"meter --provider Minute --country \xC3\x96sterreich --start '2026-12-19 10:00:00' "
         "--seconds 2",
         "0\tcharge\t0.001500\t\n1\tcharge\t0.003000\t\n"},
        {"meter --provider Minute --zone 3 --start '2026-12-16 07:58:00' --seconds 0", ""},
    };
    for (const auto& f : faelle) {
        const TCliErgebnis e = Aufruf(f.Argumente);
        EXPECT_EQ(e.Status, 0) << f.Argumente << "\n" << e.Fehler;
        EXPECT_EQ(e.Aus, f.Aus) << f.Argumente;
        EXPECT_EQ(e.Fehler, "") << f.Argumente;
    }
}

TEST_F(KurvenBefehle, MeterChargesAreTheChargePointsOneSecondEarlier) {
    // Both commands price the same call. charges names the length at which a cost is reached,
    // starting at 1, while meter names the time already elapsed, starting at 0. Sekunde has one
    // price all day, so no warning or price lines mix with the meter's charges.
    const TCliErgebnis punkte =
        Aufruf("charges --provider Sekunde --zone 3 --time 7:59:30 --max 200");
    const TCliErgebnis zaehler =
        Aufruf("meter --provider Sekunde --zone 3 --start '2026-12-16 07:59:30' --seconds 200");
    ASSERT_EQ(punkte.Status, 0);
    ASSERT_EQ(zaehler.Status, 0);
    std::istringstream zeilen(punkte.Aus);
    std::string verschoben;
    for (std::string zeile; std::getline(zeilen, zeile);) {
        // Rewrites a charge line as a meter line: "61", tab, "0.320000" becomes "60", tab,
        // "charge", tab, "0.320000" and a closing tab. The substring from the tab on keeps that
        // tab as separator, and the one added at the end stands for the empty text column.
        const std::size_t tab = zeile.find('\t');
        verschoben += std::to_string(std::stoi(zeile.substr(0, tab)) - 1) + "\tcharge" +
                      zeile.substr(tab) + "\t\n";
    }
    // Without this, two empty outputs would count as equal.
    EXPECT_GT(verschoben.size(), 100u);
    EXPECT_EQ(zaehler.Aus, verschoben);
}

TEST_F(KurvenBefehle, MeterRefusesWhatItCannotPrice) {
    // Provider, start, length and a zone or country are all required. An impossible start time is
    // a usage error here, unlike the --time of breakeven in the last test.
    for (const char* argumente : {
             "meter --zone 3 --start '2026-12-16 07:58:00' --seconds 60",
             "meter --provider Minute --zone 3 --seconds 60",
             "meter --provider Minute --zone 3 --start '2026-12-16 25:00:00' --seconds 60",
             "meter --provider Minute --zone 3 --start '2026-12-16 07:58:00'",
             "meter --provider Minute --zone 3 --start '2026-12-16 07:58:00' --seconds 14401",
             "meter --provider Minute --zone 3 --start '2026-12-16 07:58:00' --seconds 60 "
             "--lead 0",
             "meter --provider Minute --start '2026-12-16 07:58:00' --seconds 60",
         }) {
        const TCliErgebnis e = Aufruf(argumente);
        EXPECT_EQ(e.Status, 2) << argumente;
        EXPECT_EQ(e.Aus, "") << argumente;
    }
    // Kaputt has no price after noon.
    const TCliErgebnis e =
        Aufruf("meter --provider Kaputt --zone 3 --start '2026-12-16 11:59:00' --seconds 120");
    // The arguments are valid, so this is status 1: the call passes noon, and its second minute
    // has no price.
    EXPECT_EQ(e.Status, 1);
    EXPECT_EQ(e.Fehler.rfind("brisomat-cli: ", 0), 0u) << e.Fehler;
}

// Reads the raw bytes, as a PNG needs. A file that cannot be opened gives an empty string, so the
// checks on the content then fail.
std::string Lesen(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
}

// The two environment calls change the test process itself and are not undone, so they also hold
// for tests that run later in the same process.
TEST_F(KurvenBefehle, ChartWritesSvgAndPngWithoutADisplay) {
    // As from a script on a server: no display, the platform variable empty.
    ::unsetenv("DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "", 1);
    const fs::path svg = Ordner / "verlauf.svg";
    TCliErgebnis e = Aufruf("chart duration --zone 3 --max 400 --provider Minute "
                            "--provider Sekunde -o '" +
                            svg.string() + "'");
    EXPECT_EQ(e.Status, 0) << e.Fehler;
    EXPECT_EQ(e.Fehler, "");
    const std::string text = Lesen(svg);
    // No --width or --height was given, so this pins the default size of 800 by 500.
    EXPECT_NE(text.find("viewBox=\"0 0 800 500\""), std::string::npos);
    // The legend joins the provider's name and its dialling prefix.
    EXPECT_NE(text.find("Minute (01011)"), std::string::npos);
    EXPECT_NE(text.find("Sekunde (01022)"), std::string::npos);

    // Without --provider: the table's cheapest; by start time.
    const fs::path png = Ordner / "uhrzeit.png";
    e = Aufruf("chart hour --zone 3 --seconds 60 --width 300 --height 200 -o '" + png.string() +
               "'");
    EXPECT_EQ(e.Status, 0) << e.Fehler;
    const std::string bild = Lesen(png);
    // The checks below read up to byte 24; a shorter file must stop the test here, as substr
    // throws when its start lies past the end.
    ASSERT_GT(bild.size(), 24u);
    EXPECT_EQ(bild.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // width and height, big-endian, in the header chunk
    EXPECT_EQ(bild.substr(16, 8), std::string("\0\0\x01\x2C\0\0\0\xC8", 8));
}

TEST_F(KurvenBefehle, ChartRefusesWhatItCannotDraw) {
    // In order: no kind of chart, an unknown picture format, no output file, an hour chart without
    // a call length, a duration chart with one, a width too small, and one provider named nine
    // times.
    for (const std::string argumente : {
             "chart --zone 3 -o x.svg",
             "chart duration --zone 3 -o x.jpg",
             "chart duration --zone 3",
             "chart hour --zone 3 -o x.svg",
             "chart duration --zone 3 --seconds 60 -o x.svg",
             "chart duration --zone 3 --width 10 -o x.svg",
             "chart duration --zone 3 --provider Minute --provider Minute --provider Minute "
             "--provider Minute --provider Minute --provider Minute --provider Minute "
             "--provider Minute --provider Minute -o x.svg",
         }) {
        const TCliErgebnis e = Aufruf(argumente);
        EXPECT_EQ(e.Status, 2) << argumente;
    }
    // A refused command must not leave a file behind. The path is relative, so this looks in the
    // test's own working directory.
    EXPECT_FALSE(fs::exists("x.svg"));
    // A folder that does not exist: the work fails.
    const TCliErgebnis e =
        Aufruf("chart duration --zone 3 -o '" + (Ordner / "fehlt" / "x.svg").string() + "'");
    EXPECT_EQ(e.Status, 1);
    EXPECT_EQ(e.Fehler.rfind("brisomat-cli: cannot write ", 0), 0u) << e.Fehler;
}

// The time is passed on and fails when it is read, so the status is 1 with the conversion's
// message, not 2 as for the meter's --start.
TEST_F(KurvenBefehle, AnUnreadableStartTimeIsTheProgramsError) {
    const TCliErgebnis e = Aufruf("breakeven --zone 3 --time 25:00:00");
    EXPECT_EQ(e.Status, 1);
    EXPECT_EQ(e.Fehler, "brisomat-cli: '25:00:00' is not a valid time\n");
}

} // namespace
} // namespace brisomat
