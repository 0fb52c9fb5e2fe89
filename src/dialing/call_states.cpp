/*
 * Turns what a modem sends into what the window does, in two steps that do no input or output of
 * their own. Bytes are cut into lines, and each line, read against the current phase, gives
 * reports and the next phase. Each report, read against the current call state, then gives a
 * status text, flags and the next state. Only the line cutter keeps data between calls, so the
 * caller must store the returned phase and state and pass them back in.
 */
#include "dialing/call_states.hpp"

namespace brisomat {
namespace {

// The text goes straight behind StatusBeendet; for Andere it is empty, so the status names no
// cause.
std::string Trenntext(TTrennart art) {
    switch (art) {
    case TTrennart::Normal:
        return "normal";
    case TTrennart::Besetzt:
        return "besetzt";
    case TTrennart::Andere:
        break;
    }
    return {};
}

TModemDeutung Bleibt(TModemPhase phase) {
    return {{}, phase};
}

TModemDeutung Fehlschlag(const char* grund) {
    return {{{TLeitungsart::Fehlgeschlagen, TTrennart::Andere, grund}}, TModemPhase::Bereit};
}

// BUSY and NO CARRIER end the call while it is dialled or up; the window hangs up after.
std::optional<TModemDeutung> Ende(std::string_view zeile) {
    // The order of the two reports matters: the first shows the busy state, the second asks for
    // the hang-up. The phase is already Bereit, so a NO CARRIER that follows gives no second end.
    if (zeile == "BUSY")
        return TModemDeutung{
            {{TLeitungsart::Besetzt}, {TLeitungsart::Getrennt, TTrennart::Besetzt}},
            TModemPhase::Bereit};
    if (zeile == "NO CARRIER")
        return TModemDeutung{{{TLeitungsart::Getrennt, TTrennart::Normal}}, TModemPhase::Bereit};
    return std::nullopt;
}

// With ";" the modem answers OK as soon as the number is dialled and stays in command mode:
// the voice call is up and the handset takes it over.
TModemDeutung BeimWaehlen(std::string_view zeile) {
    if (zeile == "OK")
        return {{{TLeitungsart::Verbunden}}, TModemPhase::Verbunden};
    if (auto ende = Ende(zeile))
        return *ende;
    if (zeile == "NO DIALTONE")
        return Fehlschlag(GrundKeinFreizeichen);
    if (zeile == "NO ANSWER")
        return Fehlschlag(GrundKeineAnnahme);
    if (zeile == "ERROR")
        return Fehlschlag(GrundModemFehler);
    // The echo of the dial command lands here and must not end the wait for the result.
    return Bleibt(TModemPhase::Waehlen);
}

// Only OK and ERROR settle a hang-up; a late NO CARRIER or BUSY leaves the phase as it is.
TModemDeutung BeimAuflegen(std::string_view zeile) {
    if (zeile == "OK")
        return {{{TLeitungsart::Ruhe}}, TModemPhase::Bereit};
    if (zeile == "ERROR")
        return {{{TLeitungsart::AuflegenFehlgeschlagen}}, TModemPhase::Bereit};
    return Bleibt(TModemPhase::Auflegen);
}

} // namespace

TAnrufReaktion AnrufReaktion(TAnrufZustand bisher, const TLeitungsmeldung& meldung,
                             const std::string& nummer) {
    // A report that arrives after the end gets the default reaction: no text, no flags, state
    // Ruhe.
    if (bisher == TAnrufZustand::Ruhe)
        return {};
    TAnrufReaktion r;
    // The default state is Ruhe, so without this a report that set no state would end the call.
    r.Zustand = bisher;
    switch (meldung.Art) {
    case TLeitungsart::Waehlt:
        r.Status = StatusWaehlt;
        r.Zustand = TAnrufZustand::Waehlt;
        break;
    case TLeitungsart::Vermittelt:
        r.Status = StatusVermittelt;
        r.Zustand = TAnrufZustand::Vermittelt;
        break;
    case TLeitungsart::Besetzt:
        r.Status = StatusBesetzt;
        r.Zustand = TAnrufZustand::Besetzt;
        break;
    case TLeitungsart::Verbunden:
        r.Status = StatusVerbunden + nummer;
        r.Verbindungsmeldung = true;
        r.Zustand = TAnrufZustand::Verbunden;
        break;
    // The call is not finished here: Beenden comes only with the report that answers the hang-up.
    case TLeitungsart::Getrennt:
        r.Status = StatusBeendet + Trenntext(meldung.Trennart);
        r.Auflegen = true;
        r.Zustand = TAnrufZustand::Getrennt;
        break;
    case TLeitungsart::Ruhe:
        // The connected notice holds only while the call is up; other texts tell how
        // the call ended and stay.
        if (bisher == TAnrufZustand::Verbunden)
            r.Status = std::string();
        r.Beenden = true;
        r.Zustand = TAnrufZustand::Ruhe;
        break;
    case TLeitungsart::Fehlgeschlagen:
        r.Status = StatusFehlgeschlagen + meldung.Grund;
        r.Beenden = true;
        r.Zustand = TAnrufZustand::Ruhe;
        break;
    case TLeitungsart::AuflegenFehlgeschlagen:
        r.Status = StatusAuflegefehler;
        r.Beenden = true;
        r.Zustand = TAnrufZustand::Ruhe;
        break;
    }
    return r;
}

// A line may span several calls, as its start stays in Zeile. With "\r\nOK\r\n" the first CR and
// LF and the last LF meet an empty buffer, so only "OK" comes out.
std::vector<std::string> TModemZeilen::Anfuegen(std::string_view bytes) {
    std::vector<std::string> zeilen;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            const std::size_t anfang = Zeile.find_first_not_of(" \t");
            if (!Ueberlang && anfang != std::string::npos)
                zeilen.push_back(Zeile.substr(anfang, Zeile.find_last_not_of(" \t") + 1 - anfang));
            // Also ends the dropping of an overlong line, so the next one is read normally.
            Leeren();
        } else if (!Ueberlang && Zeile.size() < ModemZeileMax) {
            Zeile += c;
        } else {
            // Reached with the 1025th character; a line of exactly 1024 still passes.
            Zeile.clear();
            Ueberlang = true;
        }
    }
    return zeilen;
}

void TModemZeilen::Leeren() {
    Zeile.clear();
    Ueberlang = false;
}

// Starts from the modem's reaction and changes only what differs, so a new report kind in
// AnrufReaktion applies here too.
TAnrufReaktion RouterReaktion(TAnrufZustand bisher, const TLeitungsmeldung& meldung,
                              const std::string& nummer) {
    TAnrufReaktion r = AnrufReaktion(bisher, meldung, nummer);
    r.Verbindungsmeldung = false;
    // Status is empty when there was no call, so it is tested before it is dereferenced.
    if (meldung.Art == TLeitungsart::Waehlt && r.Status)
        *r.Status += std::string(" ") + RouterHinweis;
    // Without the test for Ruhe, a late report would set Beenden with no call to end.
    if (meldung.Art == TLeitungsart::Getrennt && bisher != TAnrufZustand::Ruhe) {
        r.Auflegen = false;
        r.Beenden = true;
        r.Zustand = TAnrufZustand::Ruhe;
    }
    return r;
}

TModemDeutung ModemZeile(TModemPhase phase, std::string_view zeile) {
    switch (phase) {
    case TModemPhase::Waehlen:
        return BeimWaehlen(zeile);
    case TModemPhase::Verbunden:
        if (auto ende = Ende(zeile))
            return *ende;
        break;
    case TModemPhase::Auflegen:
        return BeimAuflegen(zeile);
    case TModemPhase::Bereit:
        break;
    }
    return Bleibt(phase);
}

// Silence counts only while a command is outstanding; a connected or idle modem has nothing to
// answer.
TModemDeutung ModemStumm(TModemPhase phase) {
    switch (phase) {
    case TModemPhase::Waehlen:
        return Fehlschlag(GrundModemStumm);
    case TModemPhase::Auflegen:
        return {{{TLeitungsart::AuflegenFehlgeschlagen}}, TModemPhase::Bereit};
    case TModemPhase::Bereit:
    case TModemPhase::Verbunden:
        break;
    }
    return Bleibt(phase);
}

// Every phase but Auflegen gives a failure, even Bereit; AnrufReaktion drops it if the call state
// is already Ruhe.
TModemDeutung ModemVerloren(TModemPhase phase) {
    if (phase == TModemPhase::Auflegen)
        return {{{TLeitungsart::AuflegenFehlgeschlagen}}, TModemPhase::Bereit};
    return Fehlschlag(GrundModemWeg);
}

} // namespace brisomat
