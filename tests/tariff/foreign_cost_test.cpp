// Foreign calls: the provider's line for the country, the zone defaults, the country's
// own Takt code.
#include "data/convert.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/compiled_tariff.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

constexpr int Anbieterzahl = 40;
const TFesteUhr Uhr(TZeitpunkt{2026, 12, 16, 12, 0, 0});

// Zone defaults price zone z at 0.0(z+1)1 for every provider, written without the closing
// "#" as the data does. Then the countries; Belgium has no provider lines of its own, and
// the next country's dial code is a provider number.
TAusland Laender() {
    TAusland ausland;
    for (int zone = 0; zone < 6; ++zone)
        for (int k = 1; k <= Anbieterzahl; ++k)
            ausland.Zeilen.push_back((k < 10 ? "0" : "") + std::to_string(k) + "#0024#0.0" +
                                     std::to_string(zone + 1) + "1");
    const std::pair<const char*, std::vector<std::string>> laender[] = {
        {"0043#Euro 1#Oesterreich", {"01#0010#0.11#1024#0.5", "03#0024#0.20/60#60"}},
        {"0032#Euro 1#Belgien", {}},
        {"0033#Welt 1#Frankreich", {"02#0024#0.22", "33#0024#0.33", "40#0024#0.44"}},
        {"0041#Euro 2#Schweiz", {}},
    };
    for (const auto& [landeszeile, anbieterzeilen] : laender) {
        TLand land;
        land.Zeile = static_cast<int>(ausland.Zeilen.size());
        const std::string zeile = landeszeile;
        land.Vorwahl = zeile.substr(0, 4);
        land.Zone = zeile.substr(5, 6);
        land.Name = zeile.substr(12);
        ausland.Laender.push_back(land);
        ausland.Zeilen.push_back(zeile);
        ausland.Zeilen.insert(ausland.Zeilen.end(), anbieterzeilen.begin(), anbieterzeilen.end());
    }
    ausland.Zeilen.push_back("Ende");
    return ausland;
}

enum { Oesterreich, Belgien, Frankreich, Schweiz };

TAnbieterDaten Anbieter(std::int64_t nummer, const std::string& auslandTakt = "60#60") {
    TAnbieterDaten rec;
    rec.Nummer = nummer;
    rec.Netzvorwahl = "01011";
    rec.AuslandTakt = auslandTakt;
    rec.Tarife.assign(TarifzeilenFestnetz, TTarife{"60#60", "0.5", "", "", ""});
    return rec;
}

TParameter Parameter(int land, int dauer) {
    TParameter par;
    par.Land = land;
    par.Dauer = dauer;
    par.Tarifindex = TarifindexFern;
    return par;
}

TEST(KostenAusland, ProviderLineOrZoneDefault) {
    struct Fall {
        std::int64_t Nummer;
        int Land;
        double Minutenpreis;
        const char* Warum;
    };
    const Fall faelle[] = {
        {1, Oesterreich, 0.11, "own line"},
        {2, Oesterreich, 0.011, "number skipped: Euro 1 default"},
        {40, Oesterreich, 0.011, "lines end at the next country"},
        {33, Belgien, 0.011, "no provider lines; the next dial code is no provider number"},
        {40, Belgien, 0.011, "no provider lines; the next country's line is not taken"},
        {1, Frankreich, 0.031, "first line has a higher number: Welt 1 default"},
        {33, Frankreich, 0.33, "own line"},
        {40, Frankreich, 0.44, "own line"},
        {2, Schweiz, 0.021, "the stream's last line is never examined: Euro 2 default"},
    };
    const TAusland ausland = Laender();
    for (const auto& f : faelle) {
        TAnbieterDaten rec = Anbieter(f.Nummer);
        EXPECT_DOUBLE_EQ(
            KostenAusland("9:00:00", rec, Parameter(f.Land, 60), ausland, Anbieterzahl, Uhr),
            f.Minutenpreis)
            << f.Warum;
    }
}

TEST(KostenAusland, CountrysTaktCodeReplacesAuslandTakt) {
    const TAusland ausland = Laender();
    TAnbieterDaten rec = Anbieter(3, "1#1");
    const TAnbieterDaten vorher = rec;
    // 90 seconds under "60#60" at 0.20: two minutes.
    EXPECT_DOUBLE_EQ(
        KostenAusland("9:00:00", rec, Parameter(Oesterreich, 90), ausland, Anbieterzahl, Uhr),
        0.40);
    EXPECT_EQ(rec.AuslandTakt, "60#60");
    EXPECT_EQ(rec.Tarife, vorher.Tarife);

    // Without a code on its line the provider's AuslandTakt applies and stays.
    TAnbieterDaten eins = Anbieter(1, "1#1");
    EXPECT_DOUBLE_EQ(
        KostenAusland("9:00:00", eins, Parameter(Oesterreich, 90), ausland, Anbieterzahl, Uhr),
        90.0 / 60 * 0.11);
    EXPECT_EQ(eins.AuslandTakt, "1#1");
}

// The numbers compiled for the provider's AuslandTakt answer only for that text: not once
// it was changed, nor in a copy that a country's own code was left in.
TEST(KostenAusland, CompiledAuslandTaktAnswersOnlyForItsText) {
    TAusland ausland = Laender();
    ausland.Werte = LaenderUebersetzen(ausland);
    const auto uebersetzt = [](std::int64_t nummer, const char* takt) {
        TAnbieterDaten rec = Anbieter(nummer, takt);
        rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec));
        return rec;
    };
    TAnbieterDaten geaendert = uebersetzt(1, "60#60");
    geaendert.AuslandTakt = "1#1";
    EXPECT_EQ(AuslandTaktzahlen(geaendert), nullptr);
    ASSERT_NE(geaendert.Tarife.Tarifwerte(), nullptr);
    // 90 seconds at 0.11 a minute: by the second under "1#1", two minutes under "60#60".
    EXPECT_DOUBLE_EQ(
        KostenAusland("9:00:00", geaendert, Parameter(Oesterreich, 90), ausland, Anbieterzahl, Uhr),
        90.0 / 60 * 0.11);

    // Provider 3's line for Austria leaves "60#60" in the copy; France then takes the
    // Welt 1 default at 0.031 with it, not with the provider's own "1#1".
    TAnbieterDaten kopie = AuslandKopie(uebersetzt(3, "1#1"));
    ASSERT_NE(AuslandTaktzahlen(kopie), nullptr);
    KostenAusland("9:00:00", kopie, Parameter(Oesterreich, 90), ausland, Anbieterzahl, Uhr);
    EXPECT_EQ(kopie.AuslandTakt, "60#60");
    EXPECT_EQ(AuslandTaktzahlen(kopie), nullptr);
    EXPECT_DOUBLE_EQ(
        KostenAusland("9:00:00", kopie, Parameter(Frankreich, 90), ausland, Anbieterzahl, Uhr),
        2 * 0.031);
    EXPECT_EQ(StundenwechselAusland(kopie, Parameter(Frankreich, 90), ausland, Anbieterzahl),
              StundenwechselAusland(Anbieter(3, "60#60"), Parameter(Frankreich, 90), ausland,
                                    Anbieterzahl));
}

TEST(KostenAusland, SameForEveryDayTypeAndTariffLineAndNoFee) {
    const TAusland ausland = Laender();
    for (int tag : {0, 1, 2}) {
        for (int tarifindex : {0, 2, 9}) {
            TAnbieterDaten rec = Anbieter(1);
            TParameter par = Parameter(Oesterreich, 120);
            par.Tag = tag;
            par.Tarifindex = tarifindex;
            // A call from one minute before ten: that minute at 0.11, the next at ten
            // o'clock's 0.5.
            EXPECT_DOUBLE_EQ(KostenAusland("9:59:00", rec, par, ausland, Anbieterzahl, Uhr),
                             0.11 + 0.5)
                << "day type " << tag << ", tariff line " << tarifindex;
        }
    }
}

TEST(ZonenTarif, LineOfTheProviderInTheZoneBlock) {
    const TAusland ausland = Laender();
    EXPECT_EQ(ZonenTarif("Euro 1", Anbieter(1), ausland, Anbieterzahl), "01#0024#0.011#");
    EXPECT_EQ(ZonenTarif("Welt 4", Anbieter(40), ausland, Anbieterzahl), "40#0024#0.061#");
    EXPECT_EQ(ZonenTarif("Welt 2", Anbieter(7), ausland, Anbieterzahl), "07#0024#0.041#");
}

TEST(KostenAusland, BrokenDataAndIndexesRaiseConversionErrors) {
    TAusland ausland = Laender();
    ausland.Zeilen[1] = "02#0024#0"; // Euro 1 default of provider 2: unit length 0
    struct Fall {
        std::int64_t Nummer;
        const char* AuslandTakt;
        int Land;
        const char* Meldung;
    };
    const Fall faelle[] = {
        {1, "60#60", 4, "Country 4 does not exist"},
        {1, "60#60", -1, "Country -1 does not exist"},
        {1, "60", Frankreich, "'' is not a valid integer value"},
        {1, "0#0.12", Frankreich, "'0.12' is not a valid integer value"},
        {2, "0#1", Oesterreich, "'0#1' has a unit length of 0"},
        {0, "60#60", Oesterreich, "Line -1 does not exist"},
    };
    for (const auto& f : faelle) {
        TAnbieterDaten rec = Anbieter(f.Nummer, f.AuslandTakt);
        try {
            KostenAusland("9:00:00", rec, Parameter(f.Land, 60), ausland, Anbieterzahl, Uhr);
            ADD_FAILURE() << f.Meldung << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), f.Meldung);
        }
    }
    EXPECT_THROW(ZonenTarif("Welt 9", Anbieter(1), ausland, Anbieterzahl), EConvertError);
    // Zone blocks shorter than the provider list: the index leaves the stream.
    EXPECT_THROW(ZonenTarif("Welt 4", Anbieter(40), ausland, 500), EConvertError);
}

} // namespace
} // namespace brisomat
