// The tariff evaluation: for every block the user chose (zones, mobile networks, the
// internet entry, one country) and every day type of the period, the cheapest selected
// fixed-network providers hour by hour, with unchanged hours folded. The result is the
// evaluation list, one tagged text line each, that the report writers read:
//   line 0       the number of providers per hour, as decimal text
//   "*label"     block start; "*" alone starts the weekend half of a whole-week block
//   "+day type"  "+Montag - Freitag" or "+Wochenende"
//   "%h"         hour heading, 0 to 23 without leading zero
//   otherwise    result line: cost "000.000", "#", name, "#", prefix, "#", Takt ("60#60")
#pragma once

#include "data/clock.hpp"
#include "data/model.hpp"

#include <string>
#include <vector>

namespace brisomat {

using TAuswertungsliste = std::vector<std::string>;

enum class TBerechnungsart { Inland = 0, Ausland = 1, Internet = 2 };
enum class TZeitraum { Jetzt, MontagFreitag, Wochenende, GanzeWoche };

inline constexpr char KennungBlock = '*';
inline constexpr char KennungTagesart = '+';
inline constexpr char KennungStunde = '%';

inline constexpr const char* BlockOrt = "*Ortsgespr\xE4" "ch (gleiche Vorwahl)";
inline constexpr const char* BlockNah = "*Nahbereich (<20 Km mit Vorwahl)";
inline constexpr const char* BlockFern = "*Ferngespr\xE4" "ch";
inline constexpr const char* BlockMobil = "*Mobilfunk+"; // followed by the zone index 3 to 6
inline constexpr const char* BlockInternet = "*Internet";
inline constexpr const char* BlockAusland = "*Ausland#"; // followed by the country's name
inline constexpr const char* TagesartWerktag = "+Montag - Freitag";
inline constexpr const char* TagesartWochenende = "+Wochenende";

// What the evaluation dialog hands over when "Berechnen" is pressed.
struct TAuswertungsOptionen {
    std::string Anzahl = "5"; // providers per hour, already checked
    int Dauer = 601;          // seconds, already checked
    bool Ortsgespraech = false;
    bool Nahbereich = false;
    bool Ferngespraech = false;
    bool Mobilfunk = false;
    bool Internet = false;
    bool Ausland = false;
    int Land = 0;                  // selected position of the country list
    std::string Landname;          // the text of that entry
    bool LaenderauswahlLeer = true; // "Länderauswahl" holds no entry
    TZeitraum Zeitraum = TZeitraum::Jetzt;
};

// The data an evaluation reads: the fixed-network providers (their selection flags), the
// country table and the clock (the foreign cost's midnight rule).
struct TAuswertungsDaten {
    const TFestnetzAnbieter& Festnetz;
    const TAusland& Laender;
    const IUhr& Uhr;
};

// One block for one day type over the 24 hours: hour headings and at most `anzahl` result
// lines each, cheapest first, of the first `anbieterzahl` providers of the list. A cost
// function's EConvertError ends the evaluation.
TAuswertungsliste Auswerten(const TAuswertungsDaten& daten, TParameter par, int anbieterzahl,
                            int anzahl, TBerechnungsart art);

// One block for the period: its day-type line or lines, each followed by its hours.
TAuswertungsliste ZeitraumAuswerten(const TAuswertungsDaten& daten, TParameter par,
                                    TBerechnungsart art, TZeitraum zeitraum, int anzahl);

// The whole evaluation list; `par` is the main window's calculation record.
TAuswertungsliste AuswertungErstellen(const TAuswertungsDaten& daten, const TParameter& par,
                                      const TAuswertungsOptionen& optionen);

// A result line parsed for the report writers.
struct TTarifzeile {
    long double Kosten = 0;
    std::string Name;
    std::string Netzvorwahl;
    std::string Takt; // "60/60"
};

// Splits at the first three "#"; the rest is the Takt with its first "#" shown as "/".
TTarifzeile TarifzeileLesen(const std::string& zeile);

// The heading of a block label (the block-start line without "*").
std::string Bereichsname(const std::string& label);

// The user's inputs of the dialog, checked before the evaluation runs.
struct TDauerPruefung {
    int Sekunden = 0;
    bool Erhoeht = false; // 0 seconds became 601: the user is told
    std::string Fehler;   // empty or unreadable field: the message, and nothing is evaluated
};
inline constexpr int ErsatzDauer = 601;
inline constexpr const char* MeldungDauerErhoeht =
    "Die Gespr\xE4" "chsdauer wurde auf 10 Minuten und 1 Sekunde erh\xF6ht!";
inline constexpr const char* TitelDauerErhoeht =
    "Fehler bei der Eingabe der Gespr\xE4" "chsdauer";
TDauerPruefung DauerPruefen(const std::string& stunden, const std::string& minuten,
                            const std::string& sekunden);

// The count text: a two-character count above the rate table's row count becomes that
// count; then an empty text or 0 becomes "1".
std::string AnzahlPruefen(const std::string& text, int zeilenzahl);

} // namespace brisomat
