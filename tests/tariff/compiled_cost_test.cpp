// The costs on compiled tariffs against the costs that read the texts on every call: for
// the sample data and for generated data sets, every provider, zone, day type, start time
// and a spread of durations give the same double, bit for bit, or the same error with the
// same message.
#include "build_paths.hpp"
#include "data/convert.hpp"
#include "data/loader.hpp"
#include "data/text.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/compiled_tariff.hpp"
#include "tariff/tariff_fields.hpp"
#include "tariff/text_reading_cost.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace brisomat {
namespace {

// What one cost computation gave: an amount, or an error's message.
struct TErgebnis {
    bool Fehler = false;
    std::uint64_t Bits = 0;
    std::string Meldung;
    bool operator==(const TErgebnis&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TErgebnis& e) {
    if (e.Fehler)
        return os << "EConvertError '" << e.Meldung << "'";
    return os << std::bit_cast<double>(e.Bits);
}

TErgebnis Ausfuehren(const std::function<double()>& kosten) {
    try {
        return {false, std::bit_cast<std::uint64_t>(kosten()), {}};
    } catch (const EConvertError& e) {
        return {true, 0, e.what()};
    }
}

// Today on each weekday that matters to the Sunday table and the midnight switch.
const TFesteUhr Sonntag(TZeitpunkt{2026, 12, 13, 12, 0, 0});
const TFesteUhr Donnerstag(TZeitpunkt{2026, 12, 17, 12, 0, 0});
const TFesteUhr Freitag(TZeitpunkt{2026, 12, 18, 12, 0, 0});
const IUhr* const Uhren[] = {&Sonntag, &Donnerstag, &Freitag};

const char* const Zeiten[] = {"0:00:00", "9:00:00", "10:59:30", "23:59:30"};
const int Dauern[] = {0, 1, 60, 61, 90, 601, 3600, 3601, 90061};

// The record without its compiled numbers: the costs read its texts for the call.
TAnbieterDaten Ungebunden(TAnbieterDaten rec) {
    rec.Tarife.TarifwerteSetzen(nullptr);
    return rec;
}

// Domestic and hourly costs of every tariff line (and one beyond them) of every provider.
void InlandVergleichen(const TAnbieter& liste) {
    for (int i = 0; i < liste.Count(); ++i) {
        const TAnbieterDaten& rec = liste.Eintrag(i);
        ASSERT_TRUE(rec.Tarife.Tarifwerte()) << "provider " << i << " was not compiled";
        const TAnbieterDaten roh = Ungebunden(rec);
        for (int tarifindex = 0; tarifindex < static_cast<int>(rec.Tarife.size()); ++tarifindex)
            EXPECT_EQ(Taktnummer(rec, tarifindex),
                      TaktTextNummer(rec.Tarife.at(static_cast<std::size_t>(tarifindex)).Takt))
                << rec.Name.str() << " line " << tarifindex;
        for (int tarifindex = 0; tarifindex <= static_cast<int>(rec.Tarife.size()); ++tarifindex)
            for (int tag = TagWerktag; tag <= TagSonntag; ++tag) {
                TParameter par;
                par.Tarifindex = tarifindex;
                par.Tag = tag;
                for (const int dauer : Dauern) {
                    par.Dauer = dauer;
                    for (const IUhr* uhr : Uhren)
                        for (const char* zeit : Zeiten) {
                            const TErgebnis text = Ausfuehren(
                                [&] { return textlesend::KostenInland(zeit, par, rec, *uhr); });
                            EXPECT_EQ(
                                Ausfuehren([&] { return KostenInland(zeit, par, rec, *uhr); }),
                                text)
                                << rec.Name.str() << " line " << tarifindex << " Tag " << tag
                                << " at " << zeit << " for " << dauer << " s";
                            if (uhr == Uhren[0]) {
                                EXPECT_EQ(
                                    Ausfuehren([&] { return KostenInland(zeit, par, roh, *uhr); }),
                                    text)
                                    << rec.Name.str() << " uncompiled";
                            }
                        }
                    // The hourly cost, and the hours it reports as unchanged.
                    const std::uint32_t wechsel = StundenwechselStunde(rec, par);
                    TErgebnis vorige;
                    for (int stunde = -1; stunde <= StundenProTag; ++stunde) {
                        par.Stunde = stunde;
                        const TErgebnis text =
                            Ausfuehren([&] { return textlesend::KostenStunde(rec, par); });
                        EXPECT_EQ(Ausfuehren([&] { return KostenStunde(rec, par); }), text)
                            << rec.Name.str() << " line " << tarifindex << " Tag " << tag
                            << " hour " << stunde << " for " << dauer << " s";
                        if (stunde >= 1 && stunde < StundenProTag && !((wechsel >> stunde) & 1U)) {
                            EXPECT_EQ(text, vorige)
                                << rec.Name.str() << " hour " << stunde << " reported unchanged";
                        }
                        vorige = text;
                    }
                    par.Stunde = 0;
                }
            }
    }
}

// Foreign costs of every provider to every country (and one beyond them); the Takt code
// the cost leaves in the record's copy must agree too.
void AuslandVergleichen(const TFestnetzAnbieter& liste, const TAusland& ausland) {
    ASSERT_TRUE(ausland.Werte);
    TAusland roh = ausland;
    roh.Werte.reset();
    for (int i = 0; i < liste.Count(); ++i)
        for (int land = 0; land <= static_cast<int>(ausland.Laender.size()); ++land)
            for (const int dauer : {0, 61, 3601}) {
                TParameter par;
                par.Land = land;
                par.Dauer = dauer;
                for (const char* zeit : {"9:00:00", "23:59:30"}) {
                    TAnbieterDaten text = liste.GetDaten(i);
                    TAnbieterDaten uebersetzt = liste.GetDaten(i);
                    TAnbieterDaten ungebunden = Ungebunden(liste.GetDaten(i));
                    const TErgebnis erwartet = Ausfuehren([&] {
                        return textlesend::KostenAusland(zeit, text, par, ausland, liste.Count(),
                                                         Freitag);
                    });
                    EXPECT_EQ(Ausfuehren([&] {
                                  return KostenAusland(zeit, uebersetzt, par, ausland,
                                                       liste.Count(), Freitag);
                              }),
                              erwartet)
                        << uebersetzt.Name.str() << " country " << land << " at " << zeit;
                    EXPECT_EQ(Ausfuehren([&] {
                                  return KostenAusland(zeit, ungebunden, par, roh, liste.Count(),
                                                       Freitag);
                              }),
                              erwartet)
                        << uebersetzt.Name.str() << " country " << land << " uncompiled";
                    EXPECT_EQ(uebersetzt.AuslandTakt, text.AuslandTakt);
                    EXPECT_EQ(ungebunden.AuslandTakt, text.AuslandTakt);
                }
            }
}

TEST(CompiledCost, SampleDataEqualsTextReading) {
    const TFesteUhr heute(TZeitpunkt{2026, 12, 16, 10, 0, 0});
    TDatenbestand daten =
        DatenbestandLaden(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat", heute);
    ASSERT_FALSE(daten.KeineDaten());
    DatenbestandUebersetzen(daten);
    InlandVergleichen(daten.Festnetz);
    InlandVergleichen(daten.Internet);
    AuslandVergleichen(daten.Festnetz, daten.Laender);
}

// Generated tariffs: bands with hour and midnight crossings, empty and damaged values,
// every Takt and fee form, time-unit tariffs, and texts that are no numbers.
class TGenerator {
public:
    explicit TGenerator(unsigned seed) : Zufall(seed) {}

    std::string Band(int nummer) {
        std::string band = Zweistellig(std::to_string(nummer % 100)) + "#";
        if (Wahl(12) == 0)
            return Eins({"", "07", "07#", "07#0024", "07#00x4#0.02#", "07#0024#0,02#",
                         "07#0008#0.02#", "07#0024##", "07#2400#0.1#0024#0.2#"});
        int anfang = 0;
        while (anfang < StundenProTag) {
            const int ende =
                Wahl(3) == 0 ? StundenProTag : anfang + 1 + Wahl(StundenProTag - anfang);
            band += Zweistellig(std::to_string(anfang)) + Zweistellig(std::to_string(ende)) + "#" +
                    Wert() + "#";
            anfang = ende;
        }
        if (Wahl(10) == 0)
            band.pop_back(); // the last value runs to the end of the text
        return band;
    }

    std::string Wert() {
        switch (Wahl(14)) {
        case 0:
            return "";
        case 1:
            return Eins({"x", "0,05", "1e308", "-0.05", " 0.1", "0.000000000000000001"});
        case 2:
            return Eins({"60", "90", "240", "0"}); // unit lengths
        default:
            return "0.0" + std::to_string(Wahl(100));
        }
    }

    std::string Takt() {
        return Eins({"60#60", "60#1", "1#1", "60#15", "30#1", "120#120", "1#60", "0#0.12", "0#0,12",
                     "0#0", "60", "60#x", "x#60", "6060", "1#1e12", "-30#60", "60#2.5", "90#60",
                     "0#0.084", "",
                     // whole seconds at the integer range's ends, and grids of 1 or none
                     "2147483647#1", "2147483647#2", "3000000000#1", "1.5#60", "60#1.2", "60#0.4",
                     "60#-5", "60#2000000000", "1#2000000000", "31#1",
                     // a first block of a whole hour, and one beyond it
                     "3600#1", "3601#60"});
    }

    std::string Entgelt() {
        return Eins({"", "", "0.05", "0.049#1", "0.029#2", "0.05#0", "0.05#7", "0,05#2", "x#1",
                     "0.05#x", "0", "1e400", "0.1#-1"});
    }

    TAnbieterDaten Anbieter(int nummer, bool internet) {
        TAnbieterDaten rec;
        rec.Nummer = nummer;
        rec.Name = "Anbieter " + std::to_string(nummer);
        rec.Netzvorwahl = Wahl(6) == 0 ? NetzvorwahlZeittakt : "010" + std::to_string(10 + nummer);
        rec.Internet = internet;
        const int zeilen = internet ? 1 : TarifzeilenFestnetz;
        for (int k = 0; k < zeilen; ++k)
            rec.Tarife.push_back(
                {Takt(), Entgelt(), Band(nummer), Band(nummer), Wahl(3) == 0 ? Band(nummer) : ""});
        rec.AuslandTakt = Takt();
        return rec;
    }

    // Zone defaults for every provider, then countries with provider lines in ascending
    // number, some with their own Takt code, some keys damaged or out of order.
    TAusland Laender(int anbieterzahl) {
        TAusland a;
        for (int zone = 0; zone < 6; ++zone)
            for (int k = 1; k <= anbieterzahl; ++k)
                a.Zeilen.push_back(Band(k));
        const char* zonen[] = {"Euro 1", "Euro 2", "Welt 1", "Welt 2", "Welt 3", "Welt 4", "Mond"};
        for (int land = 0; land < 8; ++land) {
            TLand l;
            l.Zeile = static_cast<int>(a.Zeilen.size());
            l.Vorwahl = "00" + std::to_string(30 + land);
            l.Zone = zonen[Wahl(7)];
            l.Name = "Land " + std::to_string(land);
            a.Laender.push_back(l);
            a.Zeilen.push_back(l.Vorwahl + "#" + l.Zone.str() + "#" + l.Name.str());
            int nummer = 0;
            for (int z = Wahl(5); z > 0; --z) {
                nummer += 1 + Wahl(3);
                std::string zeile = Band(nummer);
                if (Wahl(8) == 0)
                    zeile = Eins({"x#0024#0.1", "00#0024#0.1", "1#0024#0.1"});
                if (Wahl(3) == 0)
                    zeile += "/" + Takt();
                a.Zeilen.push_back(zeile);
            }
        }
        a.Zeilen.push_back("Ende");
        return a;
    }

private:
    int Wahl(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Zufall); }
    std::string Eins(std::initializer_list<const char*> texte) {
        return *(texte.begin() + Wahl(static_cast<int>(texte.size())));
    }
    std::mt19937 Zufall;
};

TEST(CompiledCost, GeneratedDataEqualsTextReading) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TGenerator g(seed);
        std::vector<TAnbieterDaten> festnetz, internet;
        for (int n = 1; n <= 10; ++n)
            festnetz.push_back(g.Anbieter(n, false));
        for (int n = 1; n <= 4; ++n)
            internet.push_back(g.Anbieter(n, true));
        TDatenbestand daten;
        daten.Festnetz = TFestnetzAnbieter(std::move(festnetz));
        daten.Internet = TInternetAnbieter(std::move(internet));
        daten.Laender = g.Laender(10);
        DatenbestandUebersetzen(daten);
        InlandVergleichen(daten.Festnetz);
        InlandVergleichen(daten.Internet);
        AuslandVergleichen(daten.Festnetz, daten.Laender);
    }
}

// A line keeps eight prices: a working day with a price for every hour fills them with its
// first eight hours, and the rest of the day and the weekend are priced from the texts.
TEST(CompiledCost, PricesBeyondTheLinesEightComeFromTheTexts) {
    std::string stuendlich = "01#";
    for (int h = 0; h < StundenProTag; ++h)
        stuendlich += Zweistellig(std::to_string(h)) + Zweistellig(std::to_string(h + 1)) + "#0.0" +
                      std::to_string(10 + h) + "#";
    TAnbieterDaten rec;
    rec.Name = "Stuendlich";
    rec.Netzvorwahl = "01010";
    rec.Tarife = {TTarife{"60#60", "", stuendlich, "01#0024#0.5#", ""}};
    rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec));

    const TZeilenzahlen& zeile = rec.Tarife.Tarifwerte()->Zeilen[0];
    EXPECT_FALSE(zeile.Kern.Lueckenlos);
    for (int h = 0; h < StundenProTag; ++h) {
        const double werktag = zeile.Preis(zeile.Baender[BandWerktag], h);
        if (h < static_cast<int>(PreiseJeZeile))
            EXPECT_EQ(werktag, Dezimalzahl("0.0" + std::to_string(10 + h))) << "hour " << h;
        else
            EXPECT_TRUE(std::isnan(werktag)) << "hour " << h;
        EXPECT_TRUE(std::isnan(zeile.Preis(zeile.Baender[BandWochenende], h))) << "hour " << h;
    }
    TParameter par;
    par.Dauer = 3601;
    for (const int tag : {TagWerktag, TagWochenende})
        for (int h = 0; h < StundenProTag; ++h) {
            par.Tag = tag;
            par.Stunde = h;
            const std::string zeit = std::to_string(h) + ":30:00";
            EXPECT_EQ(Ausfuehren([&] { return KostenInland(zeit, par, rec, Freitag); }),
                      Ausfuehren([&] { return textlesend::KostenInland(zeit, par, rec, Freitag); }))
                << "Tag " << tag << " at " << zeit;
            EXPECT_EQ(Ausfuehren([&] { return KostenStunde(rec, par); }),
                      Ausfuehren([&] { return textlesend::KostenStunde(rec, par); }))
                << "Tag " << tag << " hour " << h;
        }
}

// Time texts of every form, plain and not: each gives the text reader's amount or error.
TEST(CompiledCost, TimeTextsOfEveryFormAsTheTextReader) {
    TAnbieterDaten rec;
    rec.Name = "Zeiten";
    rec.Netzvorwahl = "01010";
    const std::string band = "01#0008#0.01#0818#0.05#1824#0.02#";
    rec.Tarife.assign(TarifzeilenFestnetz, TTarife{"60#1", "0.1", band, band, ""});
    rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec));
    // A null character inside the text, where a reader of C strings would stop.
    const std::string mitNull("1\0:00:00", 8);
    const std::string zeiten[] = {"0:00:00",  "9:59:59",  "09:59:59",      "23:59:59", "24:00:00",
                                  "99:59:59", "9:60:00",  "9:59:60",       "9:00:99",  "9:5x:00",
                                  "9-00:00",  "9:00-00",  "/:00:00",       ":9:00:00", "9:00:00 ",
                                  " 9:00:00", "9:00:0",   "123:00:00",     "9:00",     "",
                                  "9:0:000",  "19:3:000", "12:0:\x80\x80", mitNull};
    TParameter par;
    par.Tarifindex = TarifindexFern;
    par.Dauer = 3661;
    for (const std::string& zeit : zeiten)
        EXPECT_EQ(Ausfuehren([&] { return KostenInland(zeit, par, rec, Freitag); }),
                  Ausfuehren([&] { return textlesend::KostenInland(zeit, par, rec, Freitag); }))
            << "'" << zeit << "'";
}

// A plain time text, short or long, is priced by the compiled line alone, on a line charged
// in whole seconds and on one charged in decimals (a first block beyond an hour): given the
// numbers of other texts, the line answers with theirs. Any other form is read from the
// record's own texts.
TEST(CompiledCost, PlainTimeTextsArePricedByTheCompiledLine) {
    for (const char* takt : {"60#1", "3601#60"}) {
        const auto anbieter = [takt](const std::string& preis) {
            TAnbieterDaten rec;
            rec.Netzvorwahl = "01010";
            const std::string band = "01#0024#" + preis + "#";
            rec.Tarife.assign(TarifzeilenFestnetz, TTarife{takt, "", band, band, ""});
            return rec;
        };
        TAnbieterDaten rec = anbieter("0.05");
        const TAnbieterDaten andere = anbieter("0.09");
        rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(andere));
        TParameter par;
        par.Tarifindex = TarifindexFern;
        par.Dauer = 600;
        for (const char* zeit : {"9:55:00", "09:55:00", "23:59:59", "0:00:00"})
            EXPECT_EQ(KostenInland(zeit, par, rec, Freitag),
                      textlesend::KostenInland(zeit, par, andere, Freitag))
                << takt << " at " << zeit;
        for (const char* zeit : {"9:0:000", "19:3:000"})
            EXPECT_EQ(KostenInland(zeit, par, rec, Freitag),
                      textlesend::KostenInland(zeit, par, anbieter("0.05"), Freitag))
                << takt << " at " << zeit;
    }
}

// The table of minutes holds the quotient the division gives for every second of an hour;
// seconds beyond it are divided.
TEST(CompiledCost, MinutesAreTheQuotientsOfTheDivision) {
    volatile double sechzig = 60; // divided at run time, as the text reader does
    std::vector<int> sekunden{std::numeric_limits<int>::min(), -3600, -1, 3601, 7200,
                              std::numeric_limits<int>::max()};
    for (int s = 0; s <= SekundenProStunde; ++s)
        sekunden.push_back(s);
    for (const int s : sekunden)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Minuten(s)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(s) / sechzig))
            << s << " seconds";
}

TEST(CompiledCost, BandReaderAnswersEveryHourAsTheTextReader) {
    const char* const baender[] = {"07#0008#0.02#0818#0.05#1824#0.03#",
                                   "07#2400#0.1#0024#0.2#",
                                   "07#0008#0.02#",
                                   "07#00x4#0.02#",
                                   "07#0024##",
                                   "07#-124#0.3#",
                                   "07#0099#0.4#",
                                   "",
                                   "#",
                                   "07#005"};
    for (const char* band : baender)
        for (int stunde = -2; stunde <= 101; ++stunde)
            EXPECT_EQ(Ausfuehren([&] { return Minutenpreis(band, stunde); }),
                      Ausfuehren([&] { return textlesend::Minutenpreis(band, stunde); }))
                << band << " hour " << stunde;
}

// Two lines of different prices, Takt codes and fees, compiled as loading compiles them.
TAnbieterDaten Uebersetzt() {
    TAnbieterDaten rec;
    rec.Name = "Zeilen";
    rec.Netzvorwahl = "01010";
    rec.Tarife = {
        TTarife{"60#1", "0.1#1", "01#0008#0.02#0818#0.05#1824#0.03#", "01#0024#0.02#", ""},
        TTarife{"60#60", "", "02#0024#0.04#", "02#0024#0.03#", "02#0024#0.01#"}};
    rec.AuslandTakt = "60#60";
    rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec));
    return rec;
}

// Every hourly cost and a call into the next hour, on each line and one beyond them, as
// the text reader gives them.
void WieDieTexte(const TAnbieterDaten& rec, const std::string& was) {
    TParameter par;
    par.Dauer = 601;
    for (par.Tarifindex = 0; par.Tarifindex <= static_cast<int>(rec.Tarife.size());
         ++par.Tarifindex)
        for (par.Tag = TagWerktag; par.Tag <= TagSonntag; ++par.Tag)
            for (par.Stunde = 0; par.Stunde < StundenProTag; ++par.Stunde) {
                const std::string zeit = std::to_string(par.Stunde) + ":55:00";
                EXPECT_EQ(Ausfuehren([&] { return KostenStunde(rec, par); }),
                          Ausfuehren([&] { return textlesend::KostenStunde(rec, par); }))
                    << was << ": line " << par.Tarifindex << " Tag " << par.Tag << " hour "
                    << par.Stunde;
                EXPECT_EQ(
                    Ausfuehren([&] { return KostenInland(zeit, par, rec, Freitag); }),
                    Ausfuehren([&] { return textlesend::KostenInland(zeit, par, rec, Freitag); }))
                    << was << ": line " << par.Tarifindex << " Tag " << par.Tag << " at " << zeit;
            }
}

// A copy shares the numbers with the lines; numbers attached to lines held once leave the
// lines where they are, attached to shared lines they leave the other holders as they were.
TEST(CompiledRecord, CopiesShareTheNumbersWithTheLines) {
    const TFestnetzAnbieter liste({Uebersetzt()});
    const TAnbieterDaten& original = liste.Eintrag(0);
    ASSERT_NE(original.Tarife.Tarifwerte(), nullptr);
    const TAnbieterDaten kopie = liste.GetDaten(0);
    const TAnbieterDaten ausland = AuslandKopie(original);
    EXPECT_EQ(kopie.Tarife.Tarifwerte(), original.Tarife.Tarifwerte());
    EXPECT_EQ(&kopie.Tarife[1], &original.Tarife[1]);
    EXPECT_EQ(ausland.Tarife.Tarifwerte(), original.Tarife.Tarifwerte());
    EXPECT_EQ(AuslandTaktzahlen(ausland), AuslandTaktzahlen(original));
    EXPECT_NE(AuslandTaktzahlen(ausland), nullptr);

    TAnbieterDaten allein = Uebersetzt();
    const TTarife* zeilen = &std::as_const(allein).Tarife[0];
    allein.Tarife.TarifwerteSetzen(TarifeUebersetzen(allein));
    EXPECT_EQ(&std::as_const(allein).Tarife[0], zeilen);

    TAnbieterDaten roh = Uebersetzt();
    roh.Tarife.TarifwerteSetzen(nullptr);
    EXPECT_EQ(roh.Tarife.Tarifwerte(), nullptr);
    TAnbieterDaten geteilt = roh;
    geteilt.Tarife.TarifwerteSetzen(TarifeUebersetzen(geteilt));
    EXPECT_NE(geteilt.Tarife.Tarifwerte(), nullptr);
    EXPECT_EQ(roh.Tarife.Tarifwerte(), nullptr);
    EXPECT_NE(&std::as_const(geteilt).Tarife[0], &std::as_const(roh).Tarife[0]);
    EXPECT_EQ(geteilt.Tarife, roh.Tarife);
    WieDieTexte(geteilt, "compiled again");
}

// Every way of changing the lines drops their numbers, on the record changed only, whether
// its lines were shared or held once; the record is then priced from its new texts.
TEST(CompiledRecord, AChangeToTheLinesDropsTheirNumbers) {
    const std::pair<const char*, std::function<void(TAnbieterDaten&)>> aenderungen[] = {
        {"operator[]", [](TAnbieterDaten& d) { d.Tarife[1].Werktag = "02#0012#0.09#1224#x#"; }},
        {"at", [](TAnbieterDaten& d) { d.Tarife.at(0).Takt = "1#1"; }},
        {"iterator",
         [](TAnbieterDaten& d) {
             for (TTarife& t : d.Tarife)
                 t.Entgelt = "0.2#2";
         }},
        {"push_back",
         [](TAnbieterDaten& d) {
             d.Tarife.push_back({"30#30", "", "", "", ""});
         }},
        {"resize", [](TAnbieterDaten& d) { d.Tarife.resize(1); }},
        {"assign",
         [](TAnbieterDaten& d) {
             d.Tarife.assign(2, {"60#60", "", "", "", ""});
         }},
        {"list",
         [](TAnbieterDaten& d) {
             d.Tarife = {TTarife{"1#1", "", "03#0024#0.07#", "03#0024#0.06#", ""}};
         }},
    };
    for (const auto& [was, aendern] : aenderungen) {
        TAnbieterDaten allein = Uebersetzt();
        aendern(allein);
        EXPECT_EQ(allein.Tarife.Tarifwerte(), nullptr) << was;
        WieDieTexte(allein, was);

        const TFestnetzAnbieter liste({Uebersetzt()});
        TAnbieterDaten kopie = liste.GetDaten(0);
        aendern(kopie);
        EXPECT_EQ(kopie.Tarife.Tarifwerte(), nullptr) << was;
        EXPECT_NE(liste.Eintrag(0).Tarife.Tarifwerte(), nullptr) << was;
        EXPECT_EQ(liste.Eintrag(0).Tarife, Uebersetzt().Tarife) << was;
        WieDieTexte(kopie, std::string(was) + " on a copy");
        WieDieTexte(liste.Eintrag(0), std::string(was) + ", the original");
    }
}

} // namespace
} // namespace brisomat
