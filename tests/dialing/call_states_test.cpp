// The call on the modem line: the status text and the actions for each report in each
// state, and the modem's result lines (and its silence) as reports.
#include "dialing/call_states.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

using Z = TAnrufZustand;
using A = TLeitungsart;

// Passed to AnrufReaktion for all rows of the table, but only the connected status shows it.
constexpr const char* Nummer = "0010130301234567";
// Stands in the table for a reaction without a status, which leaves the shown text as it is. An
// empty text is something else: it clears the display.
constexpr const char* Unveraendert = "(unchanged)";

// Actions in a row of the table: M the connected message, A hang up, B end the call.
std::string Aktionen(const TAnrufReaktion& r) {
    // The letters come in a fixed order, so a row can name several actions as one string. The
    // first part is made a std::string because two literals cannot be joined with +.
    return std::string(r.Verbindungsmeldung ? "M" : "") + (r.Auflegen ? "A" : "") +
           (r.Beenden ? "B" : "");
}

// The table can be read as the course of a call. Getrennt only asks to hang up and keeps the call
// in the state Getrennt, and the Ruhe that follows ends it. A failed call or a failed hang-up goes
// straight to Ruhe and ends it at once, since no further report is expected.
TEST(AnrufReaktion, StatusAndActionsByStateAndReport) {
    struct Fall {
        Z Bisher;
        TLeitungsmeldung Meldung;
        const char* Status;
        const char* Aktionen;
        Z Danach;
    };
    // The reason is appended to the fixed text "Fehler: Anruf fehlgeschlagen - ", so the expected
    // rows also pin down the wording of these two constants.
    const std::string stumm = GrundModemStumm;
    const std::string weg = GrundModemWeg;
    const Fall faelle[] = {
        {Z::Angefordert, {A::Waehlt}, "W\xE4hle Nummer...", "", Z::Waehlt},
        {Z::Waehlt, {A::Vermittelt}, "...", "", Z::Vermittelt},
        {Z::Waehlt, {A::Besetzt}, "Besetzt", "", Z::Besetzt},
        {Z::Waehlt, {A::Verbunden}, "Verbunden: 0010130301234567", "M", Z::Verbunden},
        {Z::Besetzt,
         {A::Getrennt, TTrennart::Besetzt},
         "Verbindung beendet besetzt",
         "A",
         Z::Getrennt},
        {Z::Verbunden,
         {A::Getrennt, TTrennart::Normal},
         "Verbindung beendet normal",
         "A",
         Z::Getrennt},
        {Z::Waehlt, {A::Getrennt, TTrennart::Andere}, "Verbindung beendet ", "A", Z::Getrennt},
        // Idle ends the call; the connected notice goes with it, how it ended stays.
        {Z::Verbunden, {A::Ruhe}, "", "B", Z::Ruhe},
        {Z::Getrennt, {A::Ruhe}, Unveraendert, "B", Z::Ruhe},
        {Z::Waehlt,
         {A::Fehlgeschlagen, TTrennart::Andere, stumm},
         "Fehler: Anruf fehlgeschlagen - das Modem antwortet nicht",
         "B",
         Z::Ruhe},
        {Z::Angefordert,
         {A::Fehlgeschlagen, TTrennart::Andere, weg},
         "Fehler: Anruf fehlgeschlagen - das Modem ist nicht mehr erreichbar",
         "B",
         Z::Ruhe},
        {Z::Getrennt, {A::AuflegenFehlgeschlagen}, "Fehler beim Auflegen", "B", Z::Ruhe},
        // Without a call nothing is shown or done, a late connected report included.
        {Z::Ruhe, {A::Verbunden}, Unveraendert, "", Z::Ruhe},
        {Z::Ruhe, {A::Ruhe}, Unveraendert, "", Z::Ruhe},
        {Z::Ruhe, {A::Fehlgeschlagen, TTrennart::Andere, stumm}, Unveraendert, "", Z::Ruhe},
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        const TAnrufReaktion r = AnrufReaktion(f.Bisher, f.Meldung, Nummer);
        // value_or turns a missing status into the marker, so that it compares unequal to a status
        // that is present but empty.
        EXPECT_EQ(r.Status.value_or(Unveraendert), f.Status) << "case " << i;
        EXPECT_EQ(Aktionen(r), f.Aktionen) << "case " << i;
        EXPECT_EQ(r.Zustand, f.Danach) << "case " << i;
    }
}

using P = TModemPhase;

// The order in Arten counts: a busy line must be reported as Besetzt before it is reported as
// Getrennt.
struct Erwartung {
    std::vector<A> Arten;
    P Danach;
};

// Compares only the kinds and the phase. How a call ended and the reason for a failure are not
// looked at here, so the tests check them separately.
void Pruefen(const TModemDeutung& d, const Erwartung& e, const std::string& fall) {
    std::vector<A> arten;
    for (const auto& m : d.Meldungen)
        arten.push_back(m.Art);
    EXPECT_EQ(arten, e.Arten) << fall;
    EXPECT_EQ(d.Phase, e.Danach) << fall;
}

// The same line means different things by phase. OK is the connection while dialling and the
// finished hang-up while hanging up, and it means nothing in the other two phases. The spelling
// must match exactly, so "ok" is ignored.
TEST(ModemZeile, ResultCodesByPhase) {
    struct Fall {
        P Phase;
        const char* Zeile;
        Erwartung Erwartet;
    };
    // BUSY gives two reports because the state table needs both: Besetzt shows "Besetzt", and the
    // Getrennt after it shows "Verbindung beendet besetzt" and asks to hang up.
    const Fall faelle[] = {
        {P::Waehlen, "OK", {{A::Verbunden}, P::Verbunden}},
        {P::Waehlen, "BUSY", {{A::Besetzt, A::Getrennt}, P::Bereit}},
        {P::Waehlen, "NO CARRIER", {{A::Getrennt}, P::Bereit}},
        {P::Waehlen, "NO DIALTONE", {{A::Fehlgeschlagen}, P::Bereit}},
        {P::Waehlen, "NO ANSWER", {{A::Fehlgeschlagen}, P::Bereit}},
        {P::Waehlen, "ERROR", {{A::Fehlgeschlagen}, P::Bereit}},
        // The echo of the command and unknown lines are no result.
        {P::Waehlen, "ATD0301234567;", {{}, P::Waehlen}},
        {P::Waehlen, "RING", {{}, P::Waehlen}},
        {P::Waehlen, "ok", {{}, P::Waehlen}},
        {P::Verbunden, "NO CARRIER", {{A::Getrennt}, P::Bereit}},
        {P::Verbunden, "BUSY", {{A::Besetzt, A::Getrennt}, P::Bereit}},
        {P::Verbunden, "OK", {{}, P::Verbunden}},
        {P::Auflegen, "OK", {{A::Ruhe}, P::Bereit}},
        {P::Auflegen, "ERROR", {{A::AuflegenFehlgeschlagen}, P::Bereit}},
        {P::Auflegen, "NO CARRIER", {{}, P::Auflegen}},
        {P::Auflegen, "ATH", {{}, P::Auflegen}},
        // Nothing outstanding: a stray result is ignored.
        {P::Bereit, "OK", {{}, P::Bereit}},
        {P::Bereit, "NO CARRIER", {{}, P::Bereit}},
    };
    for (const Fall& f : faelle)
        Pruefen(ModemZeile(f.Phase, f.Zeile), f.Erwartet, f.Zeile);

    const TModemDeutung besetzt = ModemZeile(P::Waehlen, "BUSY");
    EXPECT_EQ(besetzt.Meldungen[1].Trennart, TTrennart::Besetzt);
    // The same Getrennt with another way of ending. With Normal the status reads "Verbindung
    // beendet normal", where the busy line says "besetzt".
    EXPECT_EQ(ModemZeile(P::Waehlen, "NO CARRIER").Meldungen[0].Trennart, TTrennart::Normal);
    EXPECT_EQ(ModemZeile(P::Waehlen, "NO DIALTONE").Meldungen[0].Grund, GrundKeinFreizeichen);
    // The two reasons below and the one above come with the same kind of report, so Grund is all
    // that tells these failures apart for the user.
    EXPECT_EQ(ModemZeile(P::Waehlen, "NO ANSWER").Meldungen[0].Grund, GrundKeineAnnahme);
    EXPECT_EQ(ModemZeile(P::Waehlen, "ERROR").Meldungen[0].Grund, GrundModemFehler);
}

TEST(ModemZeile, SilenceAndALostDevice) {
    // Silence is a failure only while an answer is outstanding, that is, while dialling or hanging
    // up. A call that is up sends nothing, so a timeout there must not end it.
    Pruefen(ModemStumm(P::Waehlen), {{A::Fehlgeschlagen}, P::Bereit}, "silent dialling");
    EXPECT_EQ(ModemStumm(P::Waehlen).Meldungen[0].Grund, GrundModemStumm);
    Pruefen(ModemStumm(P::Auflegen), {{A::AuflegenFehlgeschlagen}, P::Bereit}, "silent hang-up");
    Pruefen(ModemStumm(P::Verbunden), {{}, P::Verbunden}, "a call that is up waits");
    // Unlike silence, a lost device also ends a call that is up, because no result line can arrive
    // any more.
    Pruefen(ModemVerloren(P::Verbunden), {{A::Fehlgeschlagen}, P::Bereit}, "lost while up");
    EXPECT_EQ(ModemVerloren(P::Waehlen).Meldungen[0].Grund, GrundModemWeg);
    // Reported as a failed hang-up and not as a failed call. The state table ends the call for
    // both but shows a different text.
    Pruefen(ModemVerloren(P::Auflegen), {{A::AuflegenFehlgeschlagen}, P::Bereit},
            "lost while hanging up");
}

// Lines as the bytes arrive in pieces; a line beyond the limit is junk up to its end, the
// limit itself is still a line.
TEST(ModemZeilen, LinesFromPiecesAndJunkDropped) {
    // Exactly as long as a line may be. One more byte turns the whole line into junk.
    const std::string grenze(TModemZeilen::ModemZeileMax, 'x');
    // In the last row the byte "y" passes the limit and "BUSY" follows directly. It must not be
    // taken for a result, so the dropping goes on over the following pieces up to the line end,
    // and the OK after it is read normally.
    const struct {
        const char* Name;
        std::vector<std::string> Stuecke;
        std::vector<std::string> Zeilen;
    } faelle[] = {
        {"echo and result in pieces", {"ATD1;\r", "\r\nO", "K\r", "\n"}, {"ATD1;", "OK"}},
        {"blanks around, empty lines", {"\n\n  NO CARRIER \t\r\n\r\n"}, {"NO CARRIER"}},
        {"no line end yet", {"BUS", "Y"}, {}},
        {"a line at the limit", {grenze + "\r\n"}, {grenze}},
        {"one byte beyond: dropped to its end",
         {grenze, "yBUSY", std::string(5000, 'z'), "\r\nOK\r\n"},
         {"OK"}},
    };
    for (const auto& f : faelle) {
        // A new object for each row, because an unfinished line such as "BUSY" without its end
        // stays in it and would run into the next row.
        TModemZeilen zeilen;
        std::vector<std::string> alle;
        // Anfuegen returns the lines that this piece has completed, which may be none. "ATD1;\r"
        // completes the echo, while the "O" of the next piece waits for its "K".
        for (const std::string& stueck : f.Stuecke)
            for (std::string& z : zeilen.Anfuegen(stueck))
                alle.push_back(std::move(z));
        EXPECT_EQ(alle, f.Zeilen) << f.Name;
    }
}

} // namespace
} // namespace brisomat
