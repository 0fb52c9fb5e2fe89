// The cost over the call's length: charge points, the derivation from the tariff's blocks
// against the cost function priced second by second, and who is cheapest when.
#include "build_paths.hpp"
#include "curves/break_even.hpp"
#include "curves/cost_curve.hpp"
#include "data/convert.hpp"
#include "data/loader.hpp"
#include "tariff/compiled_tariff.hpp"

#include <gtest/gtest.h>

#include <random>

namespace brisomat {
namespace {

// 2026-12-16 is a Wednesday; 2026-12-20 a Sunday.
const TFesteUhr Mittwoch(TZeitpunkt{2026, 12, 16, 12, 0, 0});
// Needed for the call that runs from Sunday into Monday: the day after midnight comes from the
// clock's date.
const TFesteUhr Sonntag(TZeitpunkt{2026, 12, 20, 12, 0, 0});

// Fills every fixed-line tariff line with the same block rule, fee and bands, so a test need not
// care which line a zone selects. Two day tables get the same band and the last one stays empty;
// tests that need a difference between days overwrite one table afterwards.
TAnbieterDaten Anbieter(const std::string& name, const std::string& takt, const std::string& band,
                        const std::string& entgelt = "", const std::string& netzvorwahl = "01011") {
    TAnbieterDaten rec;
    rec.Name = name;
    rec.Netzvorwahl = netzvorwahl;
    rec.Tarife.assign(TarifzeilenFestnetz, TTarife{takt, entgelt, "01#" + band, "01#" + band, ""});
    return rec;
}

// Works on its own copy and changes the one line that Fern asks for, so the record passed in and
// the other lines stay as they were.
TAnbieterDaten MitWerktag(TAnbieterDaten rec, const std::string& band) {
    rec.Tarife[TarifindexFern].Werktag = "01#" + band;
    return rec;
}

// The position in the vector becomes the provider's index, which the break-even tests use to name
// the winners.
TDatenbestand Daten(std::vector<TAnbieterDaten> anbieter) {
    TDatenbestand daten;
    daten.Festnetz = TFestnetzAnbieter(std::move(anbieter));
    return daten;
}

// The defaults are a working-day call starting at midnight, so a test states just what differs
// from that.
TVerlaufsAnfrage Fern(const std::string& zeit = "0:00:00", int tag = TagWerktag) {
    TVerlaufsAnfrage a;
    a.Tarifbereich = 3; // "Fern", tariff line 2
    a.Zeit = zeit;
    a.Tag = tag;
    return a;
}

// Reduces the curve to pairs of second and millionths at which the cost steps, a form that gtest
// can compare and print. The provider is also the sole entry of the data set.
std::vector<std::pair<int, std::int64_t>>
Punkte(const TAnbieterDaten& rec, const TVerlaufsAnfrage& a, int max, const IUhr& uhr = Mittwoch) {
    std::vector<std::pair<int, std::int64_t>> punkte;
    for (const auto& p : Gebuehrenpunkte(KostenJeSekunde(a, rec, max, Daten({rec}), uhr)))
        punkte.emplace_back(p.Sekunden, p.Mikro);
    return punkte;
}

using TPunkte = std::vector<std::pair<int, std::int64_t>>;

TEST(ChargePoints, FollowBlocksFeesUnitsAndHours) {
    // The amounts are millionths. With the fee, 0.12 + 0.05 gives 170000 at second 1, and second
    // 61 adds just 120000: the fee is taken once per call. In the time-unit case the price is
    // fixed and the band holds the unit's length, so a new 0.12 starts at seconds 1, 91 and 181.
    const struct {
        const char* Fall;
        TAnbieterDaten Rec;
        TVerlaufsAnfrage Anfrage;
        int Max;
        TPunkte Erwartet;
    } faelle[] = {
        {"per minute",
         Anbieter("A", "60#60", "0024#0.12#"),
         Fern(),
         130,
         {{1, 120000}, {61, 240000}, {121, 360000}}},
        // every later stretch is raised to the first block: 61 s cost two minutes
        {"first minute, then seconds",
         Anbieter("A", "60#1", "0024#0.06#"),
         Fern(),
         123,
         {{1, 60000}, {61, 120000}, {121, 121000}, {122, 122000}, {123, 123000}}},
        {"fee on working days",
         Anbieter("A", "60#60", "0024#0.12#", "0.05#1"),
         Fern(),
         61,
         {{1, 170000}, {61, 290000}}},
        {"fee not at the weekend",
         Anbieter("A", "60#60", "0024#0.12#", "0.05#1"),
         Fern("0:00:00", TagWochenende),
         61,
         {{1, 120000}, {61, 240000}}},
        // the time-unit provider: started units of 90 s at 0.12 each
        {"time units",
         Anbieter("T", "0#0.12", "0024#90#", "", "01033"),
         Fern(),
         200,
         {{1, 120000}, {91, 240000}, {181, 360000}}},
        // the first stretch ends with the start hour, on the 60-second grid: 60 s at 0.02
        // then minutes at 0.05
        {"hour split",
         Anbieter("A", "60#60", "0008#0.02#0818#0.05#1824#0.03#"),
         Fern("7:59:30"),
         130,
         {{1, 20000}, {61, 70000}, {121, 120000}}},
        // after midnight a Wednesday night call turns to the working-day table
        {"midnight",
         MitWerktag(Anbieter("A", "60#60", "0024#0.30#"), "0024#0.01#"),
         Fern("23:59:00", TagWochenende),
         121,
         {{1, 300000}, {61, 310000}, {121, 320000}}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Punkte(f.Rec, f.Anfrage, f.Max), f.Erwartet) << f.Fall;
}

TEST(ChargePoints, SundayTableUntilMidnightThenTheWorkingDayTable) {
    TAnbieterDaten rec = Anbieter("A", "60#60", "0024#0.10#");
    rec.Tarife[TarifindexFern].Sonntag = "01#0024#0.50#";
    // The request says Sunday for the start, but the table after midnight follows the clock. With
    // the default Wednesday clock the next day would be a Thursday, and the step from Sunday to
    // Monday would go untested.
    const TPunkte punkte = Punkte(rec, Fern("23:59:00", TagSonntag), 61, Sonntag);
    // Sunday table before midnight; Monday is a working day after it.
    EXPECT_EQ(punkte, (TPunkte{{1, 500000}, {61, 600000}}));
}

TEST(SixDecimals, RoundAsTheCostIsPrinted) {
    EXPECT_EQ(Mikrobetrag(0.1), 100000);
    // 61 seconds at 0.05 a minute are 0.0508333, which rounds down.
    EXPECT_EQ(Mikrobetrag(61.0 / 60 * 0.05), 50833);
    // a half millionth rounds away from zero, as FormatBetrag does
    EXPECT_EQ(Mikrobetrag(0.0000005), 1);
    EXPECT_EQ(Mikrobetrag(0.1234565), 123457);
    // the printed digits decide for any amount: random ones, those a hair from a half
    // millionth, negative and very large ones
    std::mt19937_64 zufall(7);
    std::uniform_real_distribution<double> bereich(-50, 50);
    // Picked by hand: both zeros, a value just under half a millionth, halves of either sign and
    // large amounts, where a double has fewer digits left after the point.
    std::vector<double> betraege{0.0, -0.0, 0.0000004999, -0.0000005, 1e3 + 0.0000005, 2e4, -3e5};
    for (int i = 0; i < 20000; ++i) {
        const double b = bereich(zufall);
        betraege.push_back(b);
        // The double nearest to a half millionth. It may lie slightly above or below the true
        // half, and a plain multiply-and-round could then decide differently from the printed
        // text.
        betraege.push_back((std::floor(b * 1e6) + 0.5) / 1e6);
        // The next double above that value, so both sides of the edge are tried.
        betraege.push_back(std::nextafter((std::floor(b * 1e6) + 0.5) / 1e6, 1e9));
    }
    for (const double b : betraege) {
        // Six printed decimals without the point are the number of millionths: "0.100000" becomes
        // "0100000", read as 100000. The printed text is thereby the reference for the integer.
        std::string text = FormatBetrag(b, 6);
        text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
        ASSERT_EQ(Mikrobetrag(b), StrToInt64(text)) << b;
    }
    EXPECT_EQ(MikroText(100000), "0.100000");
    EXPECT_EQ(MikroText(12345678), "12.345678");
    // The whole part is 0 and carries no sign, so the minus has to be written separately.
    EXPECT_EQ(MikroText(-5), "-0.000005");
}

// The derivation must give what the cost function gives for every second.
void ErwarteGleich(const TVerlaufsAnfrage& a, const TAnbieterDaten& rec, int max,
                   const TDatenbestand& daten, const IUhr& uhr, const std::string& fall) {
    // Empty means that the derivation declines the request, which is different from throwing on a
    // tariff that cannot be priced.
    std::optional<std::vector<double>> abgeleitet;
    try {
        abgeleitet = AbgeleiteterVerlauf(a, rec, max, daten, uhr);
    } catch (const EConvertError&) {
        // If the derivation fails, the cost function must fail too, already at length 0. There is
        // nothing left to compare after that.
        EXPECT_THROW(VerlaufKosten(a, rec, 0, daten, uhr), EConvertError) << fall;
        return;
    }
    ASSERT_TRUE(abgeleitet.has_value()) << fall;
    const std::vector<std::int64_t> mikro = KostenJeSekunde(a, rec, max, daten, uhr);
    // Both ends count: a curve up to max has max + 1 entries, with index equal to the length in
    // seconds.
    for (int d = 0; d <= max; ++d) {
        const std::int64_t erwartet = Mikrobetrag(VerlaufKosten(a, rec, d, daten, uhr));
        // Compared after rounding to millionths, since the two ways add their doubles in a
        // different order and may differ in the last bits.
        ASSERT_EQ(Mikrobetrag((*abgeleitet)[static_cast<std::size_t>(d)]), erwartet)
            << fall << ", " << d << " s";
        // The same reference checks KostenJeSekunde, so a mistake in its choice between the
        // derivation and the cost function would show as well.
        ASSERT_EQ(mikro[static_cast<std::size_t>(d)], erwartet) << fall << ", " << d << " s";
    }
}

TEST(DerivedCurve, EqualsTheCostFunctionOverTheSampleData) {
    TDatenbestand daten =
        DatenbestandLaden(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat", Mittwoch);
    // An empty list would let the loops below pass without comparing anything.
    ASSERT_GT(daten.Festnetz.Count(), 0);
    DatenbestandUebersetzen(daten); // as the programs load it
    // With 3700 seconds, every one of these starts runs into another hour: after 3600 s, after
    // 2537 s, and after 61 s, where the last also passes midnight.
    const char* zeiten[] = {"0:00:00", "10:17:43", "23:58:59"};
    int geprueft = 0;
    for (int bereich = 0; bereich < TarifbereichAnzahl; ++bereich) {
        const bool internet = bereich == TarifbereichInternet;
        const TAnbieter& liste = daten.Liste(internet);
        for (int i = 0; i < liste.Count(); ++i)
            for (int tag : {TagWerktag, TagWochenende})
                for (const char* zeit : zeiten) {
                    // Fern supplies time and day; its zone is replaced by the one in the loop, and
                    // the internet zone takes its providers from the other list.
                    TVerlaufsAnfrage a = Fern(zeit, tag);
                    a.Internet = internet;
                    a.Tarifbereich = bereich;
                    ErwarteGleich(a, liste.Eintrag(i), 3700, daten, Mittwoch,
                                  liste.Eintrag(i).Name + " zone " + std::to_string(bereich) + " " +
                                      zeit);
                    ++geprueft;
                }
    }
    // Guards against a run in which nearly all combinations dropped out unnoticed.
    EXPECT_GT(geprueft, 100);
}

TEST(DerivedCurve, EqualsTheCostFunctionForGeneratedTariffs) {
    // The fixed seed repeats the same cases on every run of a build, so a failing case number can
    // be looked up again.
    std::mt19937 zufall(24);
    // The list must not be empty: size() - 1 would wrap around to a huge upper bound.
    const auto wahl = [&](const std::vector<std::string>& aus) {
        return aus[std::uniform_int_distribution<std::size_t>(0, aus.size() - 1)(zufall)];
    };
    const auto zahl = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    // The pairs include a first block shorter than the later ones, blocks that do not divide a
    // minute, such as 45#7, and one above a minute. All stay far below the two-hour block that the
    // derivation declines, since ErwarteGleich insists on a derived curve.
    const std::vector<std::string> takte{"60#60", "60#1", "1#1",    "30#10", "60#30",
                                         "10#10", "1#60", "120#60", "45#7",  "60#15"};
    const std::vector<std::string> entgelte{"", "0.05", "0.05#1", "0.05#2", "0.1#3"};
    for (int fall = 0; fall < 300; ++fall) {
        // One to four bands ending at random hours, the last at 24.
        std::string band;
        int ende = 0;
        for (int b = 0; b < 4 && ende < 24; ++b) {
            const int beginn = ende;
            // Bands join without gaps and always reach 24. Lengths of 9, 14 and 5 hours give 0 to
            // 9, 9 to 23 and 23 to 24, the last cut from 28; a fourth band takes whatever is left.
            ende = b == 3 ? 24 : std::min(24, ende + zahl(1, 14));
            char kopf[24];
            std::snprintf(kopf, sizeof kopf, "%02d%02d#", beginn, ende);
            // The digits are appended as text: 7 gives 0.07 and 123 gives 0.0123, so prices stay
            // below 0.10 with differing numbers of decimals.
            band += std::string(kopf) + "0.0" + std::to_string(zahl(0, 999)) + "#";
        }
        // One case in ten uses the time-unit provider, whose own band replaces the one built
        // above; the case name still shows the unused band.
        const bool zeittakt = fall % 10 == 0;
        TAnbieterDaten rec =
            zeittakt ? Anbieter("Z", "0#0.0" + std::to_string(zahl(1, 99)),
                                "0024#" + std::to_string(zahl(1, 200)) + "#", "", "01033")
                     : Anbieter("G", wahl(takte), band, wahl(entgelte));
        // Every third case has a Sunday table of its own, and the others leave it empty, so both
        // situations are covered.
        rec.Tarife[TarifindexFern].Sonntag = fall % 3 == 0 ? "01#0024#0.001#" : "";
        char zeit[40];
        std::snprintf(zeit, sizeof zeit, "%d:%02d:%02d", zahl(0, 23), zahl(0, 59), zahl(0, 59));
        // The 14th to the 20th is one full week from Monday to Sunday, so calls past midnight meet
        // every kind of following day.
        const TFesteUhr uhr(TZeitpunkt{2026, 12, zahl(14, 20), 12, 0, 0});
        const TVerlaufsAnfrage a = Fern(zeit, zahl(0, 2));
        const int max = zahl(1, 3) * 3600;
        const std::string name = "case " + std::to_string(fall) + " " +
                                 rec.Tarife[TarifindexFern].Takt + " " + band + " " + zeit;
        // Read from the texts, and from the numbers compiled from them.
        ErwarteGleich(a, rec, max, Daten({rec}), uhr, name);
        // Set after the first comparison, so that one still works from the texts. Daten receives a
        // copy of the record, so the second data set has to be built anew to contain the compiled
        // numbers.
        rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec));
        ErwarteGleich(a, rec, max, Daten({rec}), uhr, name + " compiled");
    }
}

TEST(DerivedCurve, LeavesForeignCallsAndLongBlocksToTheCostFunction) {
    const TDatenbestand daten = Daten({Anbieter("A", "7200#60", "0024#0.10#")});
    TVerlaufsAnfrage ausland = Fern();
    ausland.Land = 0;
    EXPECT_FALSE(AbgeleiteterVerlauf(ausland, daten.Festnetz.Eintrag(0), 60, daten, Mittwoch));
    // a block of two hours: the second stretch would start before the first ends
    TAnbieterDaten lang = Anbieter("L", "60#7200", "0024#0.10#");
    EXPECT_FALSE(AbgeleiteterVerlauf(Fern(), lang, 60, daten, Mittwoch));
    // Where the derivation declines, the full curve must still come out. 7300 s reach past the
    // first 60 and the next 7200 seconds, so a third stretch is counted too.
    const auto kosten = KostenJeSekunde(Fern(), lang, 7300, Daten({lang}), Mittwoch);
    EXPECT_EQ(kosten[7300], Mikrobetrag(VerlaufKosten(Fern(), lang, 7300, daten, Mittwoch)));
}

std::vector<std::tuple<int, int, std::vector<int>>> Zonen(const TDatenbestand& daten,
                                                          const TVerlaufsAnfrage& a, int max,
                                                          std::vector<std::string>* fehler) {
    std::vector<int> alle;
    for (int i = 0; i < daten.Festnetz.Count(); ++i)
        alle.push_back(i);
    // Providers that cannot be priced are missing from the curves, so a position among the curves
    // is not a provider's index.
    const TVerlaufsAuswahl auswahl = VerlaeufeBerechnen(a, alle, max, daten, Mittwoch);
    if (fehler)
        *fehler = auswahl.Fehler;
    std::vector<std::tuple<int, int, std::vector<int>>> zonen;
    for (const auto& z : Gewinnzonen(auswahl.Verlaeufe)) {
        std::vector<int> anbieter;
        // Translates positions back to indexes. With provider 2 left out, the curve at position 2
        // belongs to provider 3.
        for (int p : z.Guenstigste)
            anbieter.push_back(auswahl.Anbieter[static_cast<std::size_t>(p)]);
        zonen.emplace_back(z.Von, z.Bis, anbieter);
    }
    return zonen;
}

using TZonen = std::vector<std::tuple<int, int, std::vector<int>>>;

TEST(BreakEven, PerMinuteAgainstPerSecondChangesPlacesUntil368Seconds) {
    const TDatenbestand daten = Daten(
        {Anbieter("Minute", "60#60", "0024#0.14#"), Anbieter("Sekunde", "60#1", "0024#0.16#")});
    // In the k-th started minute, Minute costs 0.14 k and Sekunde reaches that after 52.5 k
    // seconds: 157.5 for k = 3, exactly 210 for k = 4, which gives a tie of one second, and 367.5
    // for k = 7. For k = 8 it is 420, before that minute begins at 421, so Sekunde does not lead
    // again. In the first two minutes it pays for full minutes and is dearer.
    const TZonen erwartet{
        {1, 120, {0}},   {121, 157, {1}}, {158, 180, {0}},  {181, 209, {1}}, {210, 210, {0, 1}},
        {211, 240, {0}}, {241, 262, {1}}, {263, 300, {0}},  {301, 314, {1}}, {315, 315, {0, 1}},
        {316, 360, {0}}, {361, 367, {1}}, {368, 3600, {0}},
    };
    EXPECT_EQ(Zonen(daten, Fern(), 3600, nullptr), erwartet);
}

TEST(BreakEven, FreeProvidersTakePartAndBrokenOnesAreNamed) {
    TAnbieterDaten kaputt = Anbieter("Kaputt", "60#60", "0012#0.01#");
    // The indexes are 0 Teuer, 1 Frei, 2 Kaputt and 3 AuchFrei. A cost of zero is a valid price
    // and wins; the two free providers share the interval although their block rules differ.
    const TDatenbestand daten =
        Daten({Anbieter("Teuer", "60#60", "0024#0.20#"), Anbieter("Frei", "60#60", "0024#0#"),
               kaputt, Anbieter("AuchFrei", "1#1", "0024#0#")});
    std::vector<std::string> fehler;
    // the broken tariff has no price after noon: a call from 11:59 fails in its second minute
    EXPECT_EQ(Zonen(daten, Fern("11:59:00"), 120, &fehler), (TZonen{{1, 120, {1, 3}}}));
    // Must stop the test on a wrong count, as the next line reads the first entry.
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].rfind("EConvertError bei Kaputt: ", 0), 0u) << fehler[0];
}

TEST(BreakEven, NothingToCompareGivesNoIntervals) {
    // An empty set of curves is valid input and gives an empty list, not an interval without a
    // winner.
    EXPECT_TRUE(Gewinnzonen({}).empty());
}

} // namespace
} // namespace brisomat
