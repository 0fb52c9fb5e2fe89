/*
 * Builds small provider records and dialog inputs, lets TabelleBerechnen price and sort them
 * against a fixed clock, and compares the resulting rows, error lines and flags. Control also runs
 * through the parameter object: the call writes the zone index and day type back into it, so the
 * tests read it afterwards as a second result. Holidays, row colours and sorting by a column are
 * checked on their own, without a data set.
 */
#include "data/convert.hpp"
#include "ratetable/holidays.hpp"
#include "ratetable/rate_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace brisomat {
namespace {

// A provider with the same band string in every zone and day type.
TAnbieterDaten Festnetz(int nummer, const std::string& name, const std::string& vorwahl,
                        const std::string& band, const std::string& takt = "60#60") {
    TAnbieterDaten d;
    d.Nummer = nummer;
    d.Name = name;
    d.Netzvorwahl = vorwahl;
    d.Aktiv = true;
    d.AuslandTakt = takt;
    // The last three texts are the working-day, weekend and Sunday bands; the Sunday one stays
    // empty. A band string such as 01#0024#0.09# asks 0.09 a minute from hour 0 to hour 24.
    d.Tarife.assign(TarifzeilenFestnetz, TTarife{takt, "", band, band, ""});
    return d;
}

TAnbieterDaten Internet(const std::string& name, const std::string& zusatz,
                        const std::string& werktag, const std::string& sonntag = {}) {
    TAnbieterDaten d;
    d.Internet = true;
    d.Aktiv = true;
    d.Name = name;
    d.Angaben.Aendern().Namenszusatz = zusatz;
    // The weekend band is fixed at 0.02, so that a test can tell weekend prices from the
    // working-day and Sunday ones it passes in.
    d.Tarife = {TTarife{"1#1", "", werktag, "00#0024#0.02#", sonntag}};
    return d;
}

TDatenbestand Bestand(std::vector<TAnbieterDaten> festnetz,
                      std::vector<TAnbieterDaten> internet = {}) {
    TDatenbestand d;
    d.Festnetz = TFestnetzAnbieter(std::move(festnetz));
    d.Internet = TInternetAnbieter(std::move(internet));
    return d;
}

// At the default 60 seconds and a 60/60 Takt the cost equals the price of a minute, so a test can
// read the expected cost straight from the band string.
TTabellenEingaben Eingaben(int tarifbereich, int dauer = 60, int stunde = 10) {
    TTabellenEingaben e;
    e.Tarifbereich = tarifbereich;
    e.Dauer = dauer;
    e.Stunde = stunde;
    return e;
}

// A Wednesday that is no holiday, so the date by itself calls for neither weekend nor Sunday
// prices.
const TFesteUhr Mittwoch{TZeitpunkt{2026, 12, 16, 10, 30, 0}};

std::vector<std::string> Namen(const TTabelle& t) {
    std::vector<std::string> namen;
    for (const auto& z : t.Zeilen)
        namen.push_back(z.Name.str());
    return namen;
}

// The cost column is FormatBetrag's three decimals, also where the amount lies at or near
// half a thousandth and for amounts of many digits; equal texts sort as equal costs.
TEST(Tabelle, CostTextsAreThoseOfFormatBetrag) {
    const char* preise[] = {"0.0125",      "0.0124999999999",
                            "0.0005",      "0.0015000000001",
                            "123456.7895", "999999.9995",
                            "12345678.9",  "1e12",
                            "0.1234",      "2.5",
                            "0.0004999",   "7.0",
                            "0.0015",      "0.5005"};
    std::vector<TAnbieterDaten> anbieter;
    // The price text doubles as the provider's name, so that after sorting each row still tells
    // which amount its cost must show.
    for (const char* preis : preise)
        anbieter.push_back(Festnetz(static_cast<int>(anbieter.size()) + 1, preis, "01011",
                                    std::string("01#0024#") + preis + "#"));
    TParameter par;
    const TTabelle t = TabelleBerechnen(Eingaben(3), par, 8, Bestand(anbieter), Mittwoch);
    ASSERT_EQ(t.Zeilen.size(), std::size(preise));
    for (const auto& z : t.Zeilen)
        EXPECT_EQ(z.Kosten, FormatBetrag(StrToFloat(z.Name.str()), 3)) << z.Name;
    // The costs are compared as numbers because their texts sort differently: as text
    // 1000000000000.000 would come before 2.500. Neighbours may be equal, as different prices can
    // round to the same text.
    for (std::size_t r = 1; r < t.Zeilen.size(); ++r)
        EXPECT_LE(StrToFloat(t.Zeilen[r - 1].Kosten.str()), StrToFloat(t.Zeilen[r].Kosten.str()));
}

// Amounts that reach every digit of the cost text and every byte of its sort: around each
// of many half thousandths (at it, one step either side, a little further, and far enough
// to share its text without being near the half), below half a thousandth, of every size
// (each twice) up to far beyond a whole number of thousandths, and random ones, some twice,
// so that equal texts come from equal and from different amounts.
std::vector<double> VieleBetraege() {
    std::vector<double> betraege;
    // The 541 values of t give 541 * 9 = 4869 amounts. For t = 37 the half is 0.0375, midway
    // between 0.037 and 0.038; the widest offsets give 0.0373 and 0.0377, which still round to
    // those two texts.
    for (int t = 0; t < 20000; t += 37) {
        // Each amount must stay above 0, since a cost of 0 gets no row and the row count would no
        // longer match. The smallest in this loop is 0.0005 - 0.0002 = 0.0003.
        const double halb = (t + 0.5) / 1000;
        for (double b : {halb, std::nextafter(halb, 0.0), std::nextafter(halb, 1.0), halb - 1e-8,
                         halb + 1e-8, halb - 2e-7, halb + 2e-7, halb - 2e-4, halb + 2e-4})
            betraege.push_back(b);
    }
    for (double b : {1e-9, 0.0001, 0.0004999, 0.0005, 0.00051})
        betraege.push_back(b);
    for (double groesse = 1; groesse < 1e22; groesse *= 10)
        for (double b : {groesse, std::nextafter(groesse, 0.0), groesse - 0.001, groesse + 0.0005,
                         groesse + 0.0015, groesse * 1.2345678})
            betraege.insert(betraege.end(), 2, b);
    std::mt19937_64 zufall(20261216);
    std::uniform_real_distribution<double> verteilung(0, 3);
    for (int n = 0; n < 1000; ++n)
        betraege.push_back(verteilung(zufall));
    // The largest index is 299 * 7 = 2093, below the 4869 amounts of the first loop, so the copies
    // all repeat amounts near half thousandths.
    for (std::size_t n = 0; n < 300; ++n)
        betraege.push_back(betraege[n * 7 % betraege.size()]);
    // After shuffling, a provider's index says nothing about its amount, so the order of the rows
    // can come only from the sort.
    std::shuffle(betraege.begin(), betraege.end(), zufall);
    return betraege;
}

// Each amount is the price of a minute, written so that it reads back as the same double.
TEST(Tabelle, ManyAmountsTextsAndOrderAsFormatBetragAndTheTieRule) {
    const std::vector<double> betraege = VieleBetraege();
    std::vector<TAnbieterDaten> anbieter;
    for (double betrag : betraege) {
        char preis[400];
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double; the fixed format writes them without an exponent. The largest amounts have 22
        // digits before the point, well within the 400 characters.
        char* ende = std::to_chars(preis, std::end(preis), betrag, std::chars_format::fixed).ptr;
        // All providers share one name, so the rows are matched to their amounts by z.Anbieter,
        // the provider's place in the list counted from 0.
        anbieter.push_back(Festnetz(static_cast<int>(anbieter.size()) + 1, "A", "01011",
                                    "01#0024#" + std::string(preis, ende) + "#"));
    }
    TParameter par;
    const TTabelle t = TabelleBerechnen(Eingaben(3), par, 8, Bestand(anbieter), Mittwoch);
    // A provider that fails yields a message and no row, so the first message is shown before the
    // count is compared.
    ASSERT_TRUE(t.Fehler.empty()) << t.Fehler.front();
    ASSERT_EQ(t.Zeilen.size(), betraege.size());
    for (const auto& z : t.Zeilen)
        ASSERT_EQ(z.Kosten, FormatBetrag(betraege[static_cast<std::size_t>(z.Anbieter)], 3))
            << betraege[static_cast<std::size_t>(z.Anbieter)];
    for (std::size_t r = 1; r < t.Zeilen.size(); ++r) {
        const TTabellenZeile& oben = t.Zeilen[r - 1];
        const TTabellenZeile& unten = t.Zeilen[r];
        const double a = StrToFloat(oben.Kosten.str()), b = StrToFloat(unten.Kosten.str());
        // Equal cost texts count as a tie even where the amounts behind them differ, and then the
        // provider with the higher index stands above.
        ASSERT_TRUE(a < b || (a == b && oben.Anbieter > unten.Anbieter))
            << r << ": " << oben.Kosten << " #" << oben.Anbieter << " above " << unten.Kosten
            << " #" << unten.Anbieter;
    }
}

TEST(Tabelle, InlandByCostTieLaterFirstZeroAndErrorsWithoutRow) {
    // The free provider costs 0 and gets neither row nor message; the unreadable price gets a
    // message but no row. Of the two at 0.05 the later one, provider 4, comes first.
    const TDatenbestand daten = Bestand({
        Festnetz(1, "Teuer", "01011", "01#0024#0.09#"),
        Festnetz(2, "Gleich A", "01012", "02#0024#0.05#"),
        Festnetz(3, "Frei", "01013", "03#0024#0#"),
        Festnetz(4, "Gleich B", "01014", "04#0024#0.05#"),
        Festnetz(5, "Kaputt", "01015", "05#0024#abc#"),
        Festnetz(6, "Billig", "01016", "06#0024#0.01#"),
    });
    TParameter par;
    const TTabelle t = TabelleBerechnen(Eingaben(2), par, 8, daten, Mittwoch);
    EXPECT_EQ(Namen(t), (std::vector<std::string>{"Billig", "Gleich B", "Gleich A", "Teuer"}));
    EXPECT_EQ(t.Zeilen[1].Kosten, "0.050");
    EXPECT_EQ(t.Zeilen[1].Takt, "01014     -    60/60");
    ASSERT_EQ(t.Fehler.size(), 1u);
    EXPECT_EQ(t.Fehler[0], "EConvertError bei Kaputt: 'abc' is not a valid floating point value");
    // TabelleBerechnen writes the choice back into par: zone item 2 becomes tariff index 1, one
    // less.
    EXPECT_EQ(par.Tarifindex, 1);
    EXPECT_EQ(par.Dauer, 60);
    EXPECT_FALSE(t.InternetModus);
}

// Names as long as a record holds, beyond what a table cell keeps in itself, stay whole
// through the table, a copy of its rows and a sort by name.
TEST(Tabelle, LongNamesWholeThroughCopyAndSort) {
    // The lengths lie at the limit of what a cell holds itself, one past it, and well beyond.
    const std::string a(TZellenText::Innen, 'a'), b(TZellenText::Innen + 1, 'b'), c(50, 'c');
    const TDatenbestand daten = Bestand({
        Festnetz(1, a, "01011", "01#0024#0.03#"),
        Festnetz(2, b, "01012", "02#0024#0.02#"),
        Festnetz(3, c, "01013", "03#0024#0.01#"),
    });
    TParameter par;
    TTabelle t = TabelleBerechnen(Eingaben(2), par, 8, daten, Mittwoch);
    EXPECT_EQ(Namen(t), (std::vector<std::string>{c, b, a}));
    const std::vector<TTabellenZeile> kopie = t.Zeilen;
    NachSpalteSortieren(t.Zeilen, 0);
    EXPECT_EQ(Namen(t), (std::vector<std::string>{a, b, c}));
    // The copy must still hold its full texts after t.Zeilen was reordered, so it cannot depend on
    // the sorted rows.
    t.Zeilen = kopie;
    EXPECT_EQ(Namen(t), (std::vector<std::string>{c, b, a}));
}

TEST(Tabelle, OnlySelectedProvidersAndEmptyZoneSelection) {
    TAnbieterDaten aus = Festnetz(1, "Aus", "01011", "01#0024#0.01#");
    aus.Aktiv = false;
    const TDatenbestand daten = Bestand({aus, Festnetz(2, "An", "01012", "02#0024#0.02#")});
    TParameter par;
    par.Tarifindex = 2; // Ferngespräche: the empty selection becomes its item, 3
    const TTabelle t = TabelleBerechnen(Eingaben(-1), par, 8, daten, Mittwoch);
    EXPECT_EQ(Namen(t), std::vector<std::string>{"An"});
    EXPECT_EQ(t.Tarifbereich, 3);
    EXPECT_EQ(par.Tarifindex, 2);
}

TEST(Tabelle, TaktColumnByPrefixLength) {
    // The gap before the Takt is not a matter of length alone: the seven digits of 0100111 and
    // 0190023 are spaced differently. The cases with a Takt starting with 0, or with Taktung off,
    // leave just the prefix.
    const struct {
        const char *Vorwahl, *Takt;
        bool Taktung;
        const char* Text;
    } faelle[] = {
        {"01011", "60#60", true, "01011     -    60/60"},
        {"010011", "60#60", true, "010011   -    60/60"},
        {"0100111", "60#60", true, "0100111 -    60/60"},
        {"0190023", "180#180", true, "0190023    180/180"},
        {"01001112", "1#1", true, "01001112      -      1/1"},
        {"0101", "1#1", true, "0101     -      1/1"},
        {"", "1#1", true, "     -      1/1"},
        {"01033", "0#0.12", true, "01033"},
        {"010011", "0#0.12", true, "010011"},
        {"01011", "60#60", false, "01011"},
        // Longer than a table cell keeps in itself.
        {"0100111234", "60#240", true, "0100111234      -    60/240"},
        {"01234567890123456789", "60#240", true, "01234567890123456789     -    60/240"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(TaktSpalte(f.Vorwahl, f.Takt, f.Taktung), f.Text) << f.Vorwahl << " " << f.Takt;
        // Waehlvorwahl must get the prefix back out of each text, also the empty one from a text
        // that starts with blanks.
        EXPECT_EQ(Waehlvorwahl(f.Text), f.Vorwahl);
    }
}

TEST(Tabelle, InternetWithNameSuffixLongTaktAndSundayTableInRealTime) {
    const TDatenbestand daten =
        Bestand({Festnetz(1, "F", "01011", "01#0024#0.01#")},
                {Internet("Netz", "Plus", "01#0024#0.01#", "01#0024#0.005#"),
                 Internet("Web", "", "02#0024#0.015#")});
    TParameter par;
    // 600 seconds are 10 minutes: 10 * 0.01 = 0.100 for the first provider and 10 * 0.015 = 0.150
    // for the second.
    TTabelle t = TabelleBerechnen(Eingaben(8, 600), par, 8, daten, Mittwoch);
    ASSERT_EQ(t.Zeilen.size(), 2u);
    EXPECT_EQ(t.Zeilen[0].Name, "Netz (Plus)");
    EXPECT_EQ(t.Zeilen[0].Takt, "Sekundentakt");
    EXPECT_EQ(t.Zeilen[0].Kosten, "0.100");
    EXPECT_TRUE(t.InternetModus);
    EXPECT_EQ(par.Tarifindex, 0);
    EXPECT_EQ(AnwendungsTitelText(t.Zeilen, par.Tarifindex, false), "Brisomat 1.00.20d");

    // On a Sunday in real time the internet table uses the Sunday band strings.
    const TFesteUhr sonntag{TZeitpunkt{2026, 12, 13, 10, 0, 0}};
    TTabellenEingaben e = Eingaben(8, 600);
    e.EchtzeitBox = true;
    // Item 1 of the day list is the weekend; in real time the internet table refines it to the
    // Sunday type.
    e.Tag = 1;
    t = TabelleBerechnen(e, par, 8, daten, sonntag);
    EXPECT_EQ(par.Tag, TagSonntag);
    EXPECT_EQ(t.Zeilen[0].Kosten, "0.050");
    EXPECT_EQ(t.Zeilen[1].Kosten, "0.200"); // no Sunday table: weekend prices
    // The domestic table keeps the day list's type on a Sunday.
    e.Tarifbereich = 3;
    TabelleBerechnen(e, par, 8, daten, sonntag);
    EXPECT_EQ(par.Tag, TagWochenende);
}

TEST(Tabelle, NoInternetProviderSelected) {
    TAnbieterDaten netz = Internet("Netz", "", "01#0024#0.01#");
    netz.Aktiv = false;
    const TDatenbestand daten = Bestand({}, {netz});
    TParameter par;
    // Set beforehand so that the check below shows the call turning real time off.
    par.Echtzeit = true;
    const TTabelle t = TabelleBerechnen(Eingaben(8), par, 8, daten, Mittwoch);
    EXPECT_TRUE(t.KeineInternetanbieter);
    EXPECT_FALSE(par.Echtzeit);
    EXPECT_TRUE(t.Zeilen.empty());
    EXPECT_EQ(par.Tarifindex, 8); // colours stay off while the zone is the internet entry
    EXPECT_EQ(ZeilenFarbe(1, {{"x", "", "1"}}, true, par.Tarifindex, 8), TZeilenFarbe::Standard);
}

TEST(Tabelle, ForeignWithTheCountrysOwnTakt) {
    TDatenbestand daten = Bestand({Festnetz(1, "Eins", "01011", "01#0024#0.05#"),
                                   Festnetz(2, "Zwei", "01012", "02#0024#0.05#", "1#1")});
    // The first 12 lines are defaults, six zones of two providers each; index 12 opens the
    // country, as the TLand entry says. Provider 1 has its own line there, while provider 2 falls
    // back to 0.30.
    daten.Laender.Zeilen = {"01#0024#0.30",
                            "02#0024#0.30",
                            "01#0024#0.30",
                            "02#0024#0.30",
                            "01#0024#0.30",
                            "02#0024#0.30",
                            "01#0024#0.30",
                            "02#0024#0.30",
                            "01#0024#0.30",
                            "02#0024#0.30",
                            "01#0024#0.30",
                            "02#0024#0.30",
                            "0093#Welt 4#Afghanistan",
                            "01#0024#0.20/60#60",
                            "0043#Euro 1#X",
                            "Ende"};
    daten.Laender.Laender = {TLand{12, "0093", "Afghanistan", "Welt 4"}};
    TParameter par;
    par.Ausland = true;
    // 90 seconds at 60/60 are billed as 2 minutes: 2 * 0.20 = 0.400. At 1/1 they stay 1.5 minutes:
    // 1.5 * 0.30 = 0.450.
    TTabellenEingaben e = Eingaben(3, 90);
    e.AuslandBox = true;
    const TTabelle t = TabelleBerechnen(e, par, 8, daten, Mittwoch);
    ASSERT_EQ(t.Zeilen.size(), 2u);
    EXPECT_EQ(t.Zeilen[0].Name, "Eins");
    EXPECT_EQ(t.Zeilen[0].Kosten, "0.400");
    EXPECT_EQ(t.Zeilen[0].Takt, "01011     -    60/60");
    EXPECT_EQ(t.Zeilen[1].Takt, "01012     -      1/1");
    EXPECT_EQ(t.Zeilen[1].Kosten, "0.450");
    EXPECT_EQ(par.Tarifindex, TarifindexFern);
    EXPECT_EQ(AnwendungsTitelText(t.Zeilen, par.Tarifindex, false), "01011 --- \x80 0.400");
    EXPECT_EQ(AnwendungsTitelText(t.Zeilen, par.Tarifindex, true), "Brisomat 1.00.20d");
}

TEST(Tabelle, HolidayInRealTimeGivesWeekendPrices) {
    TAnbieterDaten d = Festnetz(1, "A", "01011", "01#0024#0.10#");
    d.Tarife[1].Wochenende = "01#0024#0.02#";
    const TDatenbestand daten = Bestand({d});
    TTabellenEingaben e = Eingaben(2, 60);
    e.EchtzeitBox = true;
    TParameter par;
    // Good Friday falls on a weekday, so weekend prices can come only from the holiday check.
    const TFesteUhr karfreitag{TZeitpunkt{2027, 3, 26, 10, 0, 0}};
    TTabelle t = TabelleBerechnen(e, par, 8, daten, karfreitag);
    EXPECT_TRUE(t.TagAufWochenende);
    EXPECT_EQ(par.Tag, TagWochenende);
    EXPECT_EQ(t.Zeilen[0].Kosten, "0.020");
    // Without real time the chosen day type holds, holiday or not.
    e.EchtzeitBox = false;
    t = TabelleBerechnen(e, par, 8, daten, karfreitag);
    EXPECT_FALSE(t.TagAufWochenende);
    EXPECT_EQ(t.Zeilen[0].Kosten, "0.100");
}

TEST(Feiertage, NationwideHolidaysOfSeveralYears) {
    // The movable days follow Easter Sunday. In 2026 that is 5 April, and they lie 2 days before
    // and 1, 39 and 50 days after it: 3 and 6 April, 14 and 25 May.
    const std::vector<TZeitpunkt> feiertage{
        {2005, 1, 1},  {2005, 3, 25},  {2005, 3, 28},  {2005, 5, 1},  {2005, 5, 5},  {2005, 5, 16},
        {2005, 10, 3}, {2005, 12, 25}, {2005, 12, 26}, {2024, 3, 29}, {2024, 4, 1},  {2024, 5, 9},
        {2024, 5, 20}, {2026, 4, 3},   {2026, 4, 6},   {2026, 5, 14}, {2026, 5, 25}, {2027, 3, 26},
        {2027, 3, 29}, {2027, 5, 6},   {2027, 5, 17}};
    for (const auto& t : feiertage)
        EXPECT_TRUE(IstFeiertag(t)) << t.DatumText();
    // Easter Sunday itself, Christmas Eve and a day kept only in some of the states do not count.
    for (const TZeitpunkt t : {TZeitpunkt{2005, 3, 27}, TZeitpunkt{2026, 12, 24},
                               TZeitpunkt{2026, 12, 16}, TZeitpunkt{2024, 10, 31}})
        EXPECT_FALSE(IstFeiertag(t)) << t.DatumText();
    EXPECT_EQ(Ostersonntag(2026), (TZeitpunkt{2026, 4, 5}));
    // This year and 2285 have the latest and the earliest date Easter can fall on, 25 April and 22
    // March.
    EXPECT_EQ(Ostersonntag(2038), (TZeitpunkt{2038, 4, 25}));
    EXPECT_EQ(Ostersonntag(2285), (TZeitpunkt{2285, 3, 22}));
}

std::vector<TTabellenZeile> Zeilen(std::initializer_list<std::string> namen) {
    std::vector<TTabellenZeile> z;
    for (const std::string& n : namen)
        z.push_back({n, "", ""});
    return z;
}

TEST(Farben, ByTelekomRow) {
    using F = TZeilenFarbe;
    const auto farben = [](const std::vector<TTabellenZeile>& z, bool farbig = true,
                           int index = 1) {
        std::vector<F> f;
        // Row 0 is the heading, so row r belongs to z[r - 1] and the loop runs one past the list's
        // last index.
        for (int r = 0; r <= static_cast<int>(z.size()); ++r)
            f.push_back(ZeilenFarbe(r, z, farbig, index, 8));
        return f;
    };
    EXPECT_EQ(farben(Zeilen({"a", TelekomName, "c", "d", "e", "f"})),
              (std::vector<F>{F::Standard, F::Limone, F::Fuchsia, F::Rot, F::Rot, F::Rot, F::Rot}));
    EXPECT_EQ(farben(Zeilen({"a", "b", "c", "d", "e"})),
              (std::vector<F>{F::Standard, F::Limone, F::Limone, F::Limone, F::Gelb, F::Gelb}));
    // With two rows of that name the lower one counts: the upper, in row 5, is coloured like the
    // rows around it.
    EXPECT_EQ(farben(Zeilen({"a", "b", "c", "d", TelekomName, "f", TelekomName})),
              (std::vector<F>{F::Standard, F::Limone, F::Limone, F::Limone, F::Gelb, F::Gelb,
                              F::Gelb, F::Fuchsia}));
    EXPECT_EQ(farben(Zeilen({"a", TelekomName}), false),
              (std::vector<F>{F::Standard, F::Standard, F::Standard}));
    EXPECT_EQ(farben(Zeilen({"a", "b"}), true, 0),
              (std::vector<F>{F::Standard, F::Limone, F::Limone}));
}

TEST(Sortieren, OrdinalAndStable) {
    std::vector<TTabellenZeile> z{
        {"b", "1", "2.000"}, {"B", "2", "10.000"}, {"a", "3", "2.000"}, {"\xC4", "4", "0.500"}};
    // Column 2 is sorted as text, so 10.000 comes before 2.000.
    NachSpalteSortieren(z, 2);
    EXPECT_EQ(z[0].Kosten, "0.500");
    EXPECT_EQ(z[1].Kosten, "10.000");
    EXPECT_EQ(z[2].Name, "b"); // equal costs keep their order
    EXPECT_EQ(z[3].Name, "a");
    NachSpalteSortieren(z, 0);
    TTabelle nachNamen;
    nachNamen.Zeilen = z;
    // Bytes are compared as unsigned values: capital B comes before a, and 0xC4 after the ASCII
    // letters. As a signed char it would come first.
    EXPECT_EQ(Namen(nachNamen), (std::vector<std::string>{"B", "a", "b", "\xC4"}));
}

} // namespace
} // namespace brisomat
