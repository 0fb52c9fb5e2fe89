// The live meter's events in virtual time: charges, price changes and the warnings ahead of
// a rise, against the cost function at every event.
#include "build_paths.hpp"
#include "checks/call_price.hpp"
#include "curves/meter.hpp"
#include "data/convert.hpp"
#include "data/loader.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace brisomat {
namespace {

// 2026-12-16 is a Wednesday.
const TFesteUhr Mittwoch(TZeitpunkt{2026, 12, 16, 12, 0, 0});

TAnbieterDaten Anbieter(const std::string& takt, const std::string& band,
                        const std::string& netzvorwahl = "01011") {
    TAnbieterDaten rec;
    rec.Name = "A";
    rec.Netzvorwahl = netzvorwahl;
    rec.Tarife.assign(TarifzeilenFestnetz, TTarife{takt, "", "01#" + band, "01#" + band, ""});
    return rec;
}

TAnbieterDaten MitWerktag(TAnbieterDaten rec, const std::string& band) {
    rec.Tarife[TarifindexFern].Werktag = "01#" + band;
    return rec;
}

TDatenbestand Daten(const TAnbieterDaten& rec) {
    TDatenbestand daten;
    daten.Festnetz = TFestnetzAnbieter({rec});
    return daten;
}

TVerlaufsAnfrage Fern(const std::string& zeit, int tag = TagWerktag) {
    TVerlaufsAnfrage a;
    a.Tarifbereich = 3; // "Fern", tariff line 2
    a.Zeit = zeit;
    a.Tag = tag;
    return a;
}

// Each event as "second kind cost", charges left out unless asked for.
std::vector<std::string> Zeilen(const TZaehlerVerlauf& verlauf, bool mitGebuehren = false) {
    std::vector<std::string> zeilen;
    for (const TZaehlerEreignis& e : verlauf.Ereignisse)
        if (mitGebuehren || e.Art != TZaehlerArt::Gebuehr)
            zeilen.push_back(std::to_string(e.Sekunde) + " " + ZaehlerArtName(e.Art) + " " +
                             MikroText(e.Mikro));
    return zeilen;
}

// The cost so far at every event is what the cost function says for a call one second
// longer than the event's second.
void ErwarteKostenfunktion(const TZaehlerVerlauf& verlauf, const TVerlaufsAnfrage& a,
                           const TAnbieterDaten& rec, const TDatenbestand& daten,
                           const std::string& fall) {
    for (const TZaehlerEreignis& e : verlauf.Ereignisse)
        EXPECT_EQ(e.Mikro, Mikrobetrag(VerlaufKosten(a, rec, e.Sekunde + 1, daten, Mittwoch)))
            << fall << " at " << e.Sekunde;
}

const std::string Anstieg = "0018#0.009#1824#0.039#";
const std::string Senkung = "0018#0.039#1824#0.009#";

TEST(Meter, PriceChangesAndWarningsAlongTheCall) {
    const struct {
        const char* Fall;
        TAnbieterDaten Rec;
        TVerlaufsAnfrage Anfrage;
        int Sekunden;
        std::vector<std::string> Erwartet;
    } faelle[] = {
        // ten minutes before the rise: the warning five minutes ahead, the price at 18:00
        {"rise",
         Anbieter("60#60", Anstieg),
         Fern("17:50:00"),
         900,
         {"300 warning 0.054000", "600 price 0.129000"}},
        {"drop", Anbieter("60#60", Senkung), Fern("17:50:00"), 900, {"600 price 0.399000"}},
        {"same price in both bands",
         Anbieter("60#60", "0018#0.05#1824#0.05#"),
         Fern("17:50:00"),
         900,
         {}},
        // the rise is three minutes away at the start: warned at once
        {"rise nearer than the lead",
         Anbieter("60#60", Anstieg),
         Fern("17:57:00"),
         300,
         {"0 warning 0.009000", "180 price 0.066000"}},
        // the call ends before the rise but runs when the warning falls due
        {"call ends before the rise",
         Anbieter("60#60", Anstieg),
         Fern("17:50:00"),
         400,
         {"300 warning 0.054000"}},
        {"call ends before the warning", Anbieter("60#60", Anstieg), Fern("17:50:00"), 300, {}},
        // a Wednesday night call turns to the working-day table after midnight
        {"midnight drop",
         MitWerktag(Anbieter("60#60", "0024#0.30#"), "0024#0.01#"),
         Fern("23:59:00", TagWochenende),
         121,
         {"60 price 0.310000"}},
        {"midnight rise",
         MitWerktag(Anbieter("60#60", "0024#0.01#"), "0024#0.30#"),
         Fern("23:59:00", TagWochenende),
         121,
         {"0 warning 0.010000", "60 price 0.310000"}},
        // units of 90 s, then of 30 s at 0.12 each: 0.08 then 0.24 per minute
        {"time units",
         Anbieter("0#0.12", "0018#90#1824#30#", "01033"),
         Fern("17:58:00"),
         300,
         {"0 warning 0.120000", "120 price 0.360000"}},
        // the first block goes alone at the start hour: the hour change comes a minute later
        {"first block alone",
         Anbieter("60#1", Anstieg),
         Fern("17:59:00"),
         200,
         {"0 warning 0.009000", "120 price 0.057000"}},
    };
    for (const auto& f : faelle) {
        const TDatenbestand daten = Daten(f.Rec);
        const TZaehlerVerlauf verlauf =
            ZaehlerBerechnen(f.Anfrage, f.Rec, f.Sekunden, {}, daten, Mittwoch);
        EXPECT_EQ(Zeilen(verlauf), f.Erwartet) << f.Fall;
        ErwarteKostenfunktion(verlauf, f.Anfrage, f.Rec, daten, f.Fall);
    }
}

TEST(Meter, ChargesAreTheChargePointsOneSecondEarlier) {
    const TAnbieterDaten rec = Anbieter("60#60", Anstieg);
    const TDatenbestand daten = Daten(rec);
    TZaehlerOptionen aus;
    aus.Warnen = false;
    const TZaehlerVerlauf verlauf =
        ZaehlerBerechnen(Fern("17:58:30"), rec, 181, aus, daten, Mittwoch);
    // A call from half past 17:58 in blocks of a minute: the blocks that begin before 18:00
    // charge the old price, the third, beginning at 18:00:30, the new one.
    EXPECT_EQ(
        Zeilen(verlauf, true),
        (std::vector<std::string>{"0 charge 0.009000", "60 charge 0.018000", "120 charge 0.057000",
                                  "120 price 0.057000", "180 charge 0.096000"}));
}

TEST(Meter, TextsNameTheHourAndBothPrices) {
    const TAnbieterDaten rec = Anbieter("60#60", Anstieg);
    const TDatenbestand daten = Daten(rec);
    TZaehlerOptionen optionen;
    optionen.Vorlauf = 1;
    const TZaehlerVerlauf verlauf =
        ZaehlerBerechnen(Fern("17:50:00"), rec, 900, optionen, daten, Mittwoch);
    std::vector<std::string> texte;
    for (const TZaehlerEreignis& e : verlauf.Ereignisse)
        if (e.Art != TZaehlerArt::Gebuehr)
            texte.push_back(std::to_string(e.Sekunde) + " " + e.Text);
    EXPECT_EQ(texte, (std::vector<std::string>{
                         "540 In 1 Minute teurer: ab 18:00 0,039 \x80/min statt 0,009 \x80/min",
                         "600 ab 18:00 0,039 \x80/min statt 0,009 \x80/min"}));
    const TZaehlerVerlauf frueh = ZaehlerBerechnen(Fern("17:50:00"), rec, 900, {}, daten, Mittwoch);
    const auto warnung = std::find_if(frueh.Ereignisse.begin(), frueh.Ereignisse.end(),
                                      [](const auto& e) { return e.Art == TZaehlerArt::Warnung; });
    ASSERT_NE(warnung, frueh.Ereignisse.end());
    EXPECT_EQ(warnung->Text, "In 5 Minuten teurer: ab 18:00 0,039 \x80/min statt 0,009 \x80/min");
}

TEST(Meter, BlockWarningTenSecondsBeforeLongBlocksOnly) {
    TZaehlerOptionen optionen;
    optionen.Blockwarnung = true;
    const struct {
        const char* Fall;
        const char* Takt;
        std::vector<std::string> Erwartet;
    } faelle[] = {
        {"minutes", "60#60", {"50 block 0.050000", "110 block 0.100000"}},
        // the second minute is raised to the first block, then every second is one
        {"first minute, then seconds", "60#1", {"50 block 0.050000"}},
        {"half minutes", "30#30", {}},
        {"two minutes", "120#120", {"110 block 0.100000"}},
    };
    for (const auto& f : faelle) {
        const TAnbieterDaten rec = Anbieter(f.Takt, "0024#0.05#");
        const TZaehlerVerlauf verlauf =
            ZaehlerBerechnen(Fern("10:00:00"), rec, 150, optionen, Daten(rec), Mittwoch);
        EXPECT_EQ(Zeilen(verlauf), f.Erwartet) << f.Fall;
    }
    const TAnbieterDaten rec = Anbieter("60#60", "0024#0.05#");
    EXPECT_TRUE(
        Zeilen(ZaehlerBerechnen(Fern("10:00:00"), rec, 150, {}, Daten(rec), Mittwoch)).empty());
}

TEST(Meter, CostSoFarAndTimeToTheNextCharge) {
    const TAnbieterDaten rec = Anbieter("60#60", "0024#0.05#");
    const TZaehlerVerlauf verlauf =
        ZaehlerBerechnen(Fern("10:00:00"), rec, 120, {}, Daten(rec), Mittwoch);
    EXPECT_EQ(verlauf.KostenBisher(0), 50000);
    EXPECT_EQ(verlauf.KostenBisher(59), 50000);
    EXPECT_EQ(verlauf.KostenBisher(60), 100000);
    EXPECT_EQ(verlauf.BisNaechsteGebuehr(0), 60);
    EXPECT_EQ(verlauf.BisNaechsteGebuehr(59), 1);
    EXPECT_EQ(verlauf.BisNaechsteGebuehr(60), 60);
    // past what was priced no charge is known
    EXPECT_EQ(verlauf.BisNaechsteGebuehr(200), -1);
}

TEST(Meter, SampleCallsFollowTheCostFunction) {
    const TDatenbestand daten =
        DatenbestandLaden(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat", Mittwoch);
    ASSERT_GT(daten.Festnetz.Count(), 0);
    ASSERT_FALSE(daten.Laender.Laender.empty());
    int preise = 0;
    for (int i = 0; i < daten.Festnetz.Count(); ++i) {
        const TAnbieterDaten& rec = daten.Festnetz.Eintrag(i);
        TVerlaufsAnfrage inland = Fern("17:40:00");
        TVerlaufsAnfrage ausland = inland;
        ausland.Land = 0;
        for (const TVerlaufsAnfrage& a : {inland, ausland}) {
            TZaehlerVerlauf verlauf;
            try {
                verlauf = ZaehlerBerechnen(a, rec, 2400, {}, daten, Mittwoch);
            } catch (const EConvertError&) {
                continue; // a provider whose data do not price this call
            }
            ErwarteKostenfunktion(verlauf, a, rec, daten, rec.Name);
            for (const TZaehlerEreignis& e : verlauf.Ereignisse)
                preise += e.Art == TZaehlerArt::Preis;
        }
    }
    EXPECT_GT(preise, 0);
}

TEST(Meter, PriceTexts) {
    EXPECT_EQ(MinutenpreisText(0.019), "0,019 \x80/min");
    EXPECT_EQ(MinutenpreisText(0.0099), "0,0099 \x80/min");
    EXPECT_EQ(MinutenpreisText(0.12), "0,120 \x80/min");
    EXPECT_EQ(MinutenpreisText(1.5), "1,500 \x80/min");
}

TEST(PriceDropHint, OnlyForADropWithinHalfAnHour) {
    const struct {
        const char* Fall;
        const char* Band;
        const char* Zeit;
        const char* Erwartet;
    } faelle[] = {
        {"drop in ten minutes", "0018#0.039#1824#0.019#", "17:50:00", "ab 18:00: 0,019 \x80/min"},
        {"drop in exactly half an hour", "0018#0.039#1824#0.019#", "17:30:00",
         "ab 18:00: 0,019 \x80/min"},
        {"drop further away", "0018#0.039#1824#0.019#", "17:29:59", ""},
        {"rise", "0018#0.019#1824#0.039#", "17:50:00", ""},
        {"no change", "0024#0.039#", "17:50:00", ""},
        {"drop at midnight", "0001#0.01#0124#0.05#", "23:45:00", "ab 00:00: 0,010 \x80/min"},
    };
    for (const auto& f : faelle) {
        const TAnbieterDaten rec = Anbieter("60#60", f.Band);
        EXPECT_EQ(PreissenkungHinweis(Fern(f.Zeit), rec, Daten(rec), Mittwoch), f.Erwartet)
            << f.Fall;
    }
}

} // namespace
} // namespace brisomat
