// The call monitor's lines, read as the router's stream splits them, and our own call
// picked out of the events.
#include "dialing/call_monitor.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// A line is accepted only as a whole. A wrong kind, an id that is not a number, a missing field or
// an impossible date or time gives no event at all, not one that is partly filled.
TEST(CallMonitorLine, ReadsEachKindAndRefusesMalformedLines) {
    struct Fall {
        const char* Zeile;
        bool Ereignis;
        const char* Zeit;
        // Counts the fields after the id. "CALL;0;11;0301234567;01013030555;SIP0;" has four, since
        // the kind and the id 0 are kept elsewhere in the event.
        std::size_t Felder;
    };
    // The two-digit year becomes 20xx and the order turns to year, month, day, so that "16.12.26"
    // is "2026-12-16". Each kind needs a minimum number of fields: a CALL with only two is
    // refused, while an extra field at the end of a DISCONNECT is accepted.
    const Fall faelle[] = {
        {"16.12.26 17:05:09;CALL;0;11;0301234567;01013030555;SIP0;", true, "2026-12-16 17:05:09",
         4},
        {"01.01.27 00:00:00;RING;1;0301111;0302222;SIP1;", true, "2027-01-01 00:00:00", 3},
        {"16.12.26 17:05:20;CONNECT;0;11;01013030555;", true, "2026-12-16 17:05:20", 2},
        {"16.12.26 17:06:20;DISCONNECT;0;60;", true, "2026-12-16 17:06:20", 1},
        // a newer firmware's extra field is kept
        {"16.12.26 17:06:20;DISCONNECT;0;60;x;", true, "2026-12-16 17:06:20", 2},
        {"16.12.26 17:06:20;DISCONNECT;0;;", false, "", 0},
        {"16.12.26 17:06:20;DISCONNECT;0;", false, "", 0},
        {"16.12.26 17:06:20;HANGUP;0;60;", false, "", 0},
        {"16.12.26 17:06:20;CALL;x;11;0301234567;0305;SIP0;", false, "", 0},
        {"16.12.26 17:06:20;CALL;0;11;0301234567;", false, "", 0},
        {"32.12.26 17:06:20;DISCONNECT;0;60;", false, "", 0},
        {"16.13.26 17:06:20;DISCONNECT;0;60;", false, "", 0},
        {"16.12.26 24:06:20;DISCONNECT;0;60;", false, "", 0},
        {"16.12.2617:06:20;DISCONNECT;0;60;", false, "", 0},
        {"", false, "", 0},
        {"Welcome!", false, "", 0},
    };
    for (const Fall& f : faelle) {
        const auto e = MonitorZeile(f.Zeile);
        // Must be an ASSERT, because the row decides whether there is an event to look into. The
        // time and the field count of refused rows are not compared.
        ASSERT_EQ(e.has_value(), f.Ereignis) << f.Zeile;
        if (e) {
            EXPECT_EQ(e->Zeit, f.Zeit) << f.Zeile;
            EXPECT_EQ(e->Felder.size(), f.Felder) << f.Zeile;
        }
    }
}

TEST(CallMonitorReader, JoinsSplitReadsAndSkipsGarbage) {
    // Holds three good lines, one unreadable one, an empty one, one far too long and an unfinished
    // one at the end. The empty line yields nothing and the unfinished one stays in the reader,
    // which leaves five results.
    const std::string strom = "16.12.26 17:05:09;CALL;3;11;0301234567;0101303055;SIP0;\r\n"
                              "garbage\n\n16.12.26 17:05:20;CONNECT;3;11;0101303055;\r\n" +
                              std::string(5000, 'x') +
                              "\n16.12.26 17:06:20;DISCONNECT;3;60;\n"
                              "16.12.26 17:06";
    // Every split point gives the same events.
    for (std::size_t schnitt = 0; schnitt <= strom.size(); schnitt += 7) {
        // A new reader for each cut, because it carries the unfinished line over from one read to
        // the next.
        TMonitorLeser leser;
        auto teile = leser.Lesen(std::string_view(strom).substr(0, schnitt));
        const auto rest = leser.Lesen(std::string_view(strom).substr(schnitt));
        teile.insert(teile.end(), rest.begin(), rest.end());
        ASSERT_EQ(teile.size(), 5u) << schnitt;
        EXPECT_EQ(teile[0].Ereignis->Art, TMonitorArt::Call);
        EXPECT_EQ(teile[0].Ereignis->Felder[2], "0101303055");
        EXPECT_EQ(teile[1].Unlesbar, "garbage");
        EXPECT_EQ(teile[2].Ereignis->Art, TMonitorArt::Connect);
        EXPECT_FALSE(teile[3].Ereignis);
        // A line that is too long is reported once, cut to the limit. Its remaining bytes must not
        // turn up as further lines.
        EXPECT_EQ(teile[3].Unlesbar.size(), TMonitorLeser::HoechstLaenge);
        EXPECT_EQ(teile[4].Ereignis->Id, "3");
    }
}

// One fixed time serves all events, as the tests below look only at the kind, the id and the
// fields.
TMonitorEreignis Ereignis(TMonitorArt art, const char* id, std::vector<std::string> felder) {
    return {"2026-12-16 17:05:09", art, id, std::move(felder)};
}

TEST(CallMonitorMatch, FollowsOurCallAndReportsOtherOutgoingCalls) {
    TMonitorAbgleich abgleich;
    // The leading 0 is the outside-line prefix. The router will report the number as
    // "010130301234567", and the comparison has to accept that.
    abgleich.Erwarten("0010130301234567");
    // Another phone dials first: not ours, reported for the call log.
    auto r = abgleich.Ereignis(Ereignis(TMonitorArt::Call, "1", {"12", "0309", "0899", "SIP0"}));
    EXPECT_FALSE(r.Meldung);
    ASSERT_TRUE(r.Fremd);
    EXPECT_EQ(r.Fremd->Gewaehlt, "0899");
    EXPECT_EQ(r.Fremd->Nebenstelle, "12");
    // The router reports our number without the outside-line prefix.
    r = abgleich.Ereignis(
        Ereignis(TMonitorArt::Call, "2", {"11", "0309", "010130301234567", "SIP0"}));
    ASSERT_TRUE(r.Meldung);
    EXPECT_EQ(r.Meldung->Art, TLeitungsart::Waehlt);
    EXPECT_FALSE(r.Fremd);
    // Id 1 belongs to the other phone, so its connection gives no message although our own call is
    // still being dialled.
    EXPECT_FALSE(abgleich.Ereignis(Ereignis(TMonitorArt::Connect, "1", {"12", "0899"})).Meldung);
    // From here on the call is followed by its id. The field "x" is not our number, and the event
    // still counts because it carries id 2.
    EXPECT_EQ(abgleich.Ereignis(Ereignis(TMonitorArt::Connect, "2", {"11", "x"})).Meldung->Art,
              TLeitungsart::Verbunden);
    r = abgleich.Ereignis(Ereignis(TMonitorArt::Disconnect, "2", {"42"}));
    EXPECT_EQ(r.Meldung->Art, TLeitungsart::Getrennt);
    EXPECT_EQ(r.Meldung->Trennart, TTrennart::Normal);
    // Once over, the same number dialled by hand is someone else's call.
    EXPECT_TRUE(
        abgleich.Ereignis(Ereignis(TMonitorArt::Call, "4", {"11", "0309", "0301234567", "SIP0"}))
            .Fremd);
}

TEST(CallMonitorMatch, AnUnansweredCallEndsWithoutNormal) {
    TMonitorAbgleich abgleich;
    // The tolerance for the prefix works in one direction only. The reported number may lack
    // leading digits of the expected one, but "990301234567" has more than "0301234567" and is a
    // different call.
    abgleich.Erwarten("0301234567");
    // A number that is only the end of the one reported is not ours.
    EXPECT_TRUE(
        abgleich.Ereignis(Ereignis(TMonitorArt::Call, "5", {"11", "0", "990301234567", "S"}))
            .Fremd);
    abgleich.Ereignis(Ereignis(TMonitorArt::Call, "6", {"11", "0", "0301234567", "S"}));
    // There was no Connect for id 6, so the end is reported as Andere. In the test before, the
    // same event after a Connect gave Normal.
    const auto r = abgleich.Ereignis(Ereignis(TMonitorArt::Disconnect, "6", {"0"}));
    EXPECT_EQ(r.Meldung->Trennart, TTrennart::Andere);
}

TEST(RouterReaction, NeitherAsksToPickUpNorHangsUp) {
    auto r = RouterReaktion(TAnrufZustand::Angefordert, {TLeitungsart::Waehlt}, "0301");
    // The status is Windows-1252 text, so the umlaut is the single byte E4. The escape ends there
    // because "h" is not a hex digit.
    EXPECT_EQ(r.Status, std::string("W\xE4hle Nummer... ") + RouterHinweis);
    r = RouterReaktion(TAnrufZustand::Waehlt, {TLeitungsart::Verbunden}, "0301");
    EXPECT_EQ(r.Status, "Verbunden: 0301");
    // The modem's reaction to the same report does ask for the connected message. Through the
    // router the call is held on a telephone, so only the status changes.
    EXPECT_FALSE(r.Verbindungsmeldung);
    r = RouterReaktion(TAnrufZustand::Verbunden, {TLeitungsart::Getrennt, TTrennart::Normal},
                       "0301");
    EXPECT_EQ(r.Status, "Verbindung beendet normal");
    EXPECT_FALSE(r.Auflegen);
    // Getrennt already ends the call and leads straight to Ruhe. On the modem line it first leads
    // to hanging up, and the end comes with a later report.
    EXPECT_TRUE(r.Beenden);
    EXPECT_EQ(r.Zustand, TAnrufZustand::Ruhe);
    EXPECT_FALSE(RouterReaktion(TAnrufZustand::Ruhe, {TLeitungsart::Getrennt}, "").Status);
}

} // namespace
} // namespace brisomat
