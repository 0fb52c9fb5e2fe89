// A call on the modem line, from the request to the idle line: what the line reports,
// what the window shows in its status bar and does for each report, and how a modem's
// result lines map onto those reports.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisomat {

// Where a call stands as the window sees it.
enum class TAnrufZustand {
    Ruhe,        // no call: the dial button is enabled
    Angefordert, // the request is placed: the dial button is disabled
    Waehlt,
    Vermittelt,
    Besetzt,
    Verbunden,
    Getrennt,
};

// How a call ended.
enum class TTrennart { Normal, Besetzt, Andere };

enum class TLeitungsart {
    Waehlt,
    Vermittelt,
    Besetzt,
    Verbunden,
    Getrennt,
    Ruhe,
    Fehlgeschlagen,         // the call could not be placed; the line needs no hang-up
    AuflegenFehlgeschlagen, // the hang-up was refused or not answered
};

// One report of the line.
struct TLeitungsmeldung {
    TLeitungsart Art;
    TTrennart Trennart = TTrennart::Andere; // with Getrennt
    std::string Grund = {};                 // with Fehlgeschlagen, Windows-1252
};

// What the window does on a report.
struct TAnrufReaktion {
    std::optional<std::string> Status; // the first status panel's new text
    bool Verbindungsmeldung = false;   // ask the user to pick up; hang up when confirmed
    bool Auflegen = false;             // hang up now
    bool Beenden = false;              // close the line, enable the dial button
    TAnrufZustand Zustand = TAnrufZustand::Ruhe;
};

inline constexpr const char* StatusWaehlt = "W\xE4hle Nummer...";
inline constexpr const char* StatusVermittelt = "...";
inline constexpr const char* StatusBesetzt = "Besetzt";
inline constexpr const char* StatusVerbunden = "Verbunden: ";
inline constexpr const char* StatusBeendet = "Verbindung beendet ";
inline constexpr const char* StatusKeineVerbindung = "Fehler: Kann keine Verbindung herstellen!";
inline constexpr const char* StatusAuflegefehler = "Fehler beim Auflegen";
// Behind "Wähle Nummer..." on the router path: the router calls the user's phone first.
inline constexpr const char* RouterHinweis =
    "Zuerst klingelt Ihr Telefon: Heben Sie ab, dann w\xE4hlt der Router.";
inline constexpr const char* StatusFehlgeschlagen = "Fehler: Anruf fehlgeschlagen - ";

// The reaction to a report while the call is in state `bisher`; `nummer` is the dial
// string, shown while the call is connected. Without a call every report is ignored.
TAnrufReaktion AnrufReaktion(TAnrufZustand bisher, const TLeitungsmeldung& meldung,
                             const std::string& nummer);
// The same for a call the router dials: the chosen phone already holds the call, so the
// connected call asks nothing and is not hung up, and the router ends the call itself. While
// it dials, the status says which phone rings first.
TAnrufReaktion RouterReaktion(TAnrufZustand bisher, const TLeitungsmeldung& meldung,
                              const std::string& nummer);

// What the modem is answering.
enum class TModemPhase {
    Bereit,    // no command outstanding, no call up
    Waehlen,   // "ATD…;" sent
    Verbunden, // the voice call is up
    Auflegen,  // "ATH" sent
};

// The reports a modem's line gives and the phase that follows.
struct TModemDeutung {
    std::vector<TLeitungsmeldung> Meldungen;
    TModemPhase Phase;
};

inline constexpr const char* GrundKeinFreizeichen = "kein Freizeichen";
inline constexpr const char* GrundKeineAnnahme = "keine Annahme";
inline constexpr const char* GrundModemFehler = "das Modem meldet einen Fehler";
inline constexpr const char* GrundModemStumm = "das Modem antwortet nicht";
inline constexpr const char* GrundModemWeg = "das Modem ist nicht mehr erreichbar";

// Cuts what the modem sends into lines as the bytes arrive: CR or LF ends a line, blanks
// around it are dropped, empty lines are skipped. Each byte is looked at once. A line
// longer than ModemZeileMax is no result code but junk, dropped up to its end, so a
// device that never ends a line costs neither time nor memory.
class TModemZeilen {
public:
    static constexpr std::size_t ModemZeileMax = 1024;
    // The lines these bytes complete, in order.
    std::vector<std::string> Anfuegen(std::string_view bytes);
    void Leeren();

private:
    std::string Zeile;    // the line begun so far
    bool Ueberlang = false; // the line begun is junk up to its end
};

// A line the modem sent. Result codes are the verbose ones; the command's echo and
// anything else that is no result of the outstanding command change nothing.
TModemDeutung ModemZeile(TModemPhase phase, std::string_view zeile);
// The modem stayed silent past the command's time.
TModemDeutung ModemStumm(TModemPhase phase);
// The device went away (unplugged, read or write failed).
TModemDeutung ModemVerloren(TModemPhase phase);

} // namespace brisomat
