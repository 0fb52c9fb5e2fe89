// The call log's core: pricing a call from its dial string, the sums per provider and
// month, the CSV bytes, and a failing write reported once.
#include "calllog/call_log.hpp"
#include "calllog/call_pricing.hpp"
#include "calllog/call_totals.hpp"
#include "calllog/csv_export.hpp"
#include "calllog/monitor_calls.hpp"
#include "curves/cost_curve.hpp"
#include "data/loader.hpp"
#include "fixtures/call_log_data.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Serves both as the loader's fixed clock and as the start of the priced calls, so the expected
// amounts don't depend on the day the tests run.
const TZeitpunkt Mittwoch10Uhr{2026, 12, 16, 10, 0, 0};

// Sends the fixture through the real loader by way of a temporary file, so pricing works on data
// in the form the program gets it. The process id in the name keeps parallel test processes apart.
TDatenbestand Datensatz() {
    const fs::path pfad =
        fs::temp_directory_path() / ("brisomat-calllog-" + std::to_string(::getpid()) + ".dat");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(pfad, std::ios::binary) << fixture::DatenDatei(fixture::AnrufDatensatz());
    TDatenbestand daten = DatenbestandLaden(pfad.string(), TFesteUhr(Mittwoch10Uhr));
    fs::remove(pfad);
    return daten;
}

// Decides the zone of a domestic number: 07621 comes out as zone 1 and 0761 as zone 2 below, while
// 030 is not listed and gets zone 3. The place name after the code is in Latin-1 and must not
// disturb the match.
const TVorwahlliste Vorwahlen{"1", "07621 L\xF6rrach", "0761"};

// One dial string with the outside-line prefix it was dialled behind and the expected result.
// Amounts are compared as text, and an empty text stands for an amount that was not set.
struct TPreisFall {
    const char* Gewaehlt;
    const char* Amtsholung;
    const char* Anbieter;
    const char* Vorwahl;
    const char* Zone; // the zone item or the country, "-" when not priced
    const char* Kosten;
    const char* Guenstigste;
    const char* GuenstigsteKosten;
};

TEST(AnrufBewerten, ProviderZoneCostAndCheapestFromTheDialString) {
    const TDatenbestand daten = Datensatz();
    // Stops here if loading failed, because the next line reads entry 2, the line's own carrier,
    // and the message shows the loader's error.
    ASSERT_EQ(daten.Festnetz.Count(), 4) << daten.Fehler;
    const std::string traeger = daten.Festnetz.Eintrag(2).Name.str();
    const TPreisFall faelle[] = {
        // no prefix: the line's own carrier
        {"0301234567", "", "T", "", "3", "0.120000", "Beta, Gamma", "0.020000"},
        {"01011030123", "", "Alpha", "", "3", "0.100000", "Beta, Gamma", "0.020000"},
        // a six-digit prefix
        {"0100120761555", "", "Beta", "0761", "2", "0.020000", "Beta, Gamma", "0.020000"},
        // behind the outside-line prefix; a near-zone entry with a place name
        {"001001207621555", "0", "Beta", "07621", "1", "0.020000", "Beta, Gamma", "0.020000"},
        {"017112345", "", "T", "0171", "4", "0.120000", "Beta, Gamma", "0.020000"},
        // the own area code is a local call; so is a number without a leading 0
        {"076221234", "", "T", "07622", "0", "0.080000", "T", "0.080000"},
        {"1234567", "", "T", "", "0", "0.080000", "T", "0.080000"},
        {"0107000436641234", "", "Gamma", "0043", "\xD6sterreich", "0.200000", "T", "0.180000"},
        {"+4930123", "", "T", "", "3", "0.120000", "Beta, Gamma", "0.020000"},
        {"+436641234", "", "T", "0043", "\xD6sterreich", "0.180000", "T", "0.180000"},
        // no country of that code, a service code: kept without amounts
        {"0099912345", "", "T", "", "-", "", "", ""},
        {"*31#030123", "", "T", "", "-", "", "", ""},
    };
    for (const TPreisFall& f : faelle) {
        TAnrufAngaben angaben;
        angaben.Beginn = Mittwoch10Uhr;
        angaben.Gewaehlt = f.Gewaehlt;
        angaben.Dauer = 120;
        angaben.Amtsholung = f.Amtsholung;
        // Written with a blank on purpose: 076221234 must still be recognised as a local call.
        angaben.EigeneVorwahl = "0 7622";
        const TAnruf a = AnrufBewerten(angaben, daten, Vorwahlen);
        // "T" stands for the carrier's name as the data gives it.
        const auto name = [&](const std::string& text) { return text == "T" ? traeger : text; };
        EXPECT_EQ(a.Anbieter, name(f.Anbieter)) << f.Gewaehlt;
        EXPECT_EQ(a.Vorwahl, f.Vorwahl) << f.Gewaehlt;
        EXPECT_EQ(a.ZoneText(), f.Zone) << f.Gewaehlt;
        EXPECT_EQ(a.Kosten ? MikroText(*a.Kosten) : "", f.Kosten) << f.Gewaehlt;
        EXPECT_EQ(a.Guenstigste, name(f.Guenstigste)) << f.Gewaehlt;
        EXPECT_EQ(a.GuenstigsteKosten ? MikroText(*a.GuenstigsteKosten) : "", f.GuenstigsteKosten)
            << f.Gewaehlt;
        EXPECT_EQ(a.Gewaehlt, f.Gewaehlt);
        // The call keeps the date of the price data it was priced with.
        EXPECT_EQ(a.Datenstand, daten.Festnetz.GetDatenstand());
    }
}

TEST(AnrufBewerten, CarrierCostAndCallsWithoutDurationOrCarrier) {
    const TDatenbestand daten = Datensatz();
    // Filled by position: start, dial string, seconds, outside line, own area code, source.
    TAnrufAngaben angaben{Mittwoch10Uhr, "01011030123", 120, "", "07622", TAnrufQuelle::Router};
    const TAnruf preiswert = AnrufBewerten(angaben, daten, Vorwahlen);
    // The carrier's amount is what the same call would have cost without a prefix: 0.12 for 030 in
    // zone 3, against Alpha's 0.10. The assertion keeps the next line from reading an empty
    // optional.
    ASSERT_TRUE(preiswert.Traegerkosten);
    EXPECT_EQ(MikroText(*preiswert.Traegerkosten), "0.120000");
    EXPECT_EQ(preiswert.Quelle, TAnrufQuelle::Router);

    // Provider and zone come from the dial string alone, so they remain known without a duration;
    // just the amounts are missing, and the hint says why.
    angaben.Dauer.reset();
    const TAnruf ohneDauer = AnrufBewerten(angaben, daten, Vorwahlen);
    EXPECT_FALSE(ohneDauer.Bewertet());
    EXPECT_EQ(ohneDauer.Anbieter, "Alpha");
    EXPECT_EQ(ohneDauer.Tarifbereich, 3);
    EXPECT_EQ(ohneDauer.Bewertungshinweis(), TextOhneDauer);

    // Keeps a single provider entry and so drops the carrier. 030123 has no provider prefix and
    // would fall to the carrier, so now no provider can be named, even though a duration is given.
    TDatenbestand ohneTraeger = daten;
    ohneTraeger.Festnetz = TFestnetzAnbieter({daten.Festnetz.GetDaten(0)});
    angaben.Dauer = 60;
    angaben.Gewaehlt = "030123";
    const TAnruf unbekannt = AnrufBewerten(angaben, ohneTraeger, Vorwahlen);
    EXPECT_EQ(unbekannt.Anbieter, "");
    EXPECT_EQ(unbekannt.Bewertungshinweis(), TextNichtBewertbar);
}

// Builds a priced call without going through the pricing. Amounts are in millionths, so 20000 is
// 0.020000.
TAnruf Gepreist(const char* beginn, const char* anbieter, int dauer, std::int64_t kosten,
                std::int64_t traeger, std::int64_t guenstigste) {
    TAnruf a;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(ZeitpunktLesen(beginn, a.Beginn));
    a.Anbieter = anbieter;
    a.Dauer = dauer;
    a.Kosten = kosten;
    a.Traegerkosten = traeger;
    a.GuenstigsteKosten = guenstigste;
    return a;
}

TEST(Anrufsummen, PerProviderAndMonthWithSavings) {
    TAnruf ohneDauer;
    ohneDauer.Beginn = {2026, 11, 30, 23, 59, 59};
    ohneDauer.Anbieter = "Alpha";
    // The first and third calls lie one second apart on either side of the month's end, so they
    // must land in different months.
    const std::vector<TAnruf> anrufe{
        Gepreist("2026-11-30 23:59:59", "Beta", 60, 10000, 60000, 10000),
        ohneDauer,
        Gepreist("2026-12-01 00:00:00", "Beta", 120, 20000, 120000, 20000),
        Gepreist("2026-12-02 10:00:00", "Alpha", 30, 50000, 60000, 10000),
        Gepreist("2026-12-03 10:00:00", "Alpha", 90, 100000, 120000, 20000),
    };
    EXPECT_EQ(Monate(anrufe), (std::vector<std::string>{"2026-11", "2026-12"}));
    EXPECT_EQ(ImMonat(anrufe, "2026-11").size(), 2u);
    EXPECT_EQ(ImMonat(anrufe, "").size(), 5u);

    const std::vector<TSumme> dezember = SummenJeAnbieter(ImMonat(anrufe, "2026-12"));
    ASSERT_EQ(dezember.size(), 2u);
    // Alpha comes first although Beta has the earlier call, so the order of the sums doesn't
    // follow the order of the calls.
    EXPECT_EQ(dezember[0].Anbieter, "Alpha");
    EXPECT_EQ(dezember[0].Anrufe, 2);
    EXPECT_EQ(dezember[0].Sekunden, 120);
    EXPECT_EQ(dezember[0].Kosten, 150000);
    // Saved is the carrier's price less the price paid: 180000 - 150000. What was still possible
    // is the price paid less the cheapest: 150000 - 30000 = 120000.
    EXPECT_EQ(dezember[0].Gespart(), 30000);
    EXPECT_EQ(dezember[0].Moeglich(), 120000);
    const TSumme alle = Gesamtsumme(SummenJeAnbieter(anrufe));
    EXPECT_EQ(alle.Anrufe, 4); // the call without duration has no amounts
    EXPECT_EQ(alle.Sekunden, 300);
    EXPECT_EQ(alle.Kosten, 180000);
    EXPECT_EQ(alle.Traegerkosten, 360000);
    EXPECT_EQ(alle.Guenstigste, 60000);
}

// The first row covers quoting: a field with a semicolon or quotes is wrapped in quotes and inner
// quotes are doubled. The second has no duration, so "ohne Dauer" stands in the cost column and
// the columns for the cheapest provider and the difference stay empty. Latin-1 text turns into
// UTF-8, \xD6 becoming \xC3\x96.
TEST(AnrufeAlsCsv, BomSemicolonsCrLfDecimalCommaAndQuoting) {
    TAnruf a = Gepreist("2026-12-16 10:00:00", "Beta \"Spar\"; Plus", 120, 20000, 120000, 20000);
    a.Gewaehlt = "0100120761555";
    a.Tarifbereich = 2;
    a.Guenstigste = "Beta, Gamma";
    TAnruf b;
    b.Beginn = {2026, 12, 17, 9, 5, 0};
    b.Gewaehlt = "00436641234";
    b.Anbieter = "Telekom";
    b.Land = "\xD6sterreich";
    b.Quelle = TAnrufQuelle::Desktop;
    EXPECT_EQ(
        AnrufeAlsCsv({a, b}),
        "\xEF\xBB\xBF"
        "Beginn;Gew\xC3\xA4hlt;Anbieter;Zone;Dauer (s);Kosten;G\xC3\xBCnstigster Anbieter;"
        "G\xC3\xBCnstigste Kosten;Differenz;Quelle\r\n"
        "2026-12-16 10:00:00;0100120761555;\"Beta \"\"Spar\"\"; Plus\";Region 50;120;"
        "0,020000;Beta, Gamma;0,020000;0,000000;manual\r\n"
        "2026-12-17 09:05:00;00436641234;Telekom;\xC3\x96sterreich;;ohne Dauer;;;;desktop\r\n");
}

// A storage that fails every write, as a full disk does.
class TVolleAblage : public IAnrufablage {
public:
    std::string Hinweis() const override { return HinweisText; }
    std::vector<TAnruf> Anrufe() const override { return {}; }
    bool Eintragen(TAnruf&, std::string& fehler) override {
        ++Versuche;
        fehler = "kein Platz";
        return false;
    }
    bool Loeschen(const std::vector<std::int64_t>&, std::string&) override { return false; }
    std::string HinweisText;
    // Counts write attempts, so a test can tell a suppressed message from a write that was not
    // tried.
    int Versuche = 0;
};

TEST(Anrufprotokoll, AFailingWriteIsReportedOnce) {
    TVolleAblage voll;
    TAnrufprotokoll protokoll(voll);
    TAnruf anruf;
    // Only the message is held back the second time. The write itself is tried again, which is why
    // two attempts are counted.
    EXPECT_EQ(protokoll.Eintragen(anruf), std::string(MeldungNichtEingetragen) + "kein Platz");
    EXPECT_EQ(protokoll.Eintragen(anruf), std::nullopt);
    EXPECT_EQ(voll.Versuche, 2);

    TVolleAblage nurLesen;
    // The literal is split because a hex escape takes in every hex digit that follows, and the d
    // of "digt" is one.
    nurLesen.HinweisText = "Das Anrufprotokoll x ist besch\xE4"
                           "digt.";
    TAnrufprotokoll lesend(nurLesen);
    // When the storage carries a notice, that notice is the message, without the prefix used for a
    // failed write.
    EXPECT_EQ(lesend.Eintragen(anruf), nurLesen.HinweisText);
}

TEST(AnrufRecord, SourceNamesAndIsoStart) {
    for (TAnrufQuelle q : {TAnrufQuelle::Modem, TAnrufQuelle::Router, TAnrufQuelle::Desktop,
                           TAnrufQuelle::Monitor, TAnrufQuelle::Manuell})
        EXPECT_EQ(QuelleAusName(QuellenName(q)), q);
    EXPECT_EQ(QuelleAusName("fax"), std::nullopt);
    TZeitpunkt z;
    ASSERT_TRUE(IsoZeitLesen("2026-02-28T07:05:09", z));
    EXPECT_EQ(IsoZeitText(z), "2026-02-28T07:05:09");
    // 2026 is not a leap year, so 29 February is refused; the next line fails for the blank in
    // place of the T.
    EXPECT_FALSE(IsoZeitLesen("2026-02-29T07:05:09", z));
    EXPECT_FALSE(IsoZeitLesen("2026-02-28 07:05:09", z));
    EXPECT_TRUE(MonatGueltig("2026-12"));
    for (const char* falsch : {"2026-13", "2026-1", "26-12-01", "2026-12-01"})
        EXPECT_FALSE(MonatGueltig(falsch)) << falsch;
}

TMonitorEreignis Ereignis(const char* zeit, TMonitorArt art, const char* id,
                          std::vector<std::string> felder) {
    return {zeit, art, id, std::move(felder)};
}

// Events of three overlapping connections are matched by their id. A call is returned at its
// disconnect, and only if it was connected before. Its start is the time of the connect, its
// dialled number that of the call event: connection 0 keeps 0100120301234 although its connect
// reports 0301234.
TEST(MonitorVerfolgung, AnsweredCallsEndWithTheirDurationOursMarkedRouter) {
    TMonitorVerfolgung v;
    // Must come before the call event, whose number is compared with the expected one; the match
    // makes the source Router instead of Monitor.
    v.EigenenErwarten("0100120301234");
    const std::vector<TMonitorEreignis> ereignisse{
        Ereignis("2026-12-16 10:00:00", TMonitorArt::Call, "0",
                 {"1", "555", "0100120301234", "SIP0"}),
        Ereignis("2026-12-16 10:00:05", TMonitorArt::Call, "1", {"2", "555", "0891234", "SIP0"}),
        Ereignis("2026-12-16 10:00:06", TMonitorArt::Call, "2", {"2", "555", "0711999", "SIP0"}),
        Ereignis("2026-12-16 10:00:09", TMonitorArt::Connect, "1", {"2", "0891234"}),
        Ereignis("2026-12-16 10:00:12", TMonitorArt::Connect, "0", {"1", "0301234"}),
        Ereignis("2026-12-16 10:00:20", TMonitorArt::Disconnect, "2", {"0"}), // never answered
        Ereignis("2026-12-16 10:02:12", TMonitorArt::Disconnect, "0", {"120"}),
        Ereignis("2026-12-16 10:05:09", TMonitorArt::Disconnect, "1", {"300"}),
        Ereignis("2026-12-16 10:06:00", TMonitorArt::Disconnect, "1", {"300"}), // already ended
    };
    std::vector<TBeendeterAnruf> beendet;
    for (const TMonitorEreignis& e : ereignisse)
        if (auto a = v.Ereignis(e))
            beendet.push_back(*a);
    // Calls come in the order they end: connection 0 at 10:02:12, then 1 at 10:05:09, although 1
    // was answered first. Connection 2 was never answered, and the repeated disconnect of 1 finds
    // nothing left to end.
    ASSERT_EQ(beendet.size(), 2u);
    EXPECT_EQ(ZeitpunktText(beendet[0].Beginn), "2026-12-16 10:00:12");
    EXPECT_EQ(beendet[0].Gewaehlt, "0100120301234");
    EXPECT_EQ(beendet[0].Dauer, 120);
    EXPECT_EQ(beendet[0].Quelle, TAnrufQuelle::Router);
    EXPECT_EQ(ZeitpunktText(beendet[1].Beginn), "2026-12-16 10:00:09");
    EXPECT_EQ(beendet[1].Gewaehlt, "0891234");
    EXPECT_EQ(beendet[1].Dauer, 300);
    EXPECT_EQ(beendet[1].Quelle, TAnrufQuelle::Monitor);
}

} // namespace
} // namespace brisomat
