// The rate table: every selected provider priced for the situation of the input panel,
// one row each, cheapest first; and the rules of its display (colours, sorting, title).
#pragma once

#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "ratetable/cell_text.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brisomat {

inline constexpr const char* MeldungKeineInternetanbieter =
    "Sie haben keine Internetanbieter ausgew\xE4hlt!";

// What the input panel shows when the table is computed.
struct TTabellenEingaben {
    int Tag = 0;              // day list: 0 "Montag - Freitag", 1 "Wochenende/Feiertag"
    int Stunde = 0;           // hour list 0 to 23
    int Tarifbereich = 0;     // zone list item, -1 when nothing is selected
    bool AuslandBox = false;  // "Auslandsgespräch" checked
    int Land = 0;             // country list item
    int Dauer = 0;            // duration in seconds
    bool EchtzeitBox = false; // "Echtzeitberechnung" checked: the call starts now
};

struct TTabellenZeile {
    TZellenText Name;
    TZellenText Takt;   // prefix and billing increment, or the long increment text
    TZellenText Kosten; // euro with three decimals
    // The provider the row was computed from: its list and its index there.
    bool Internet = false;
    int Anbieter = -1;
};

// The rows and what the computation changed in the window.
struct TTabelle {
    std::vector<TTabellenZeile> Zeilen;
    int Tarifbereich = 0;               // the zone item now selected (an empty selection is filled)
    bool InternetModus = false;         // the rows are internet providers
    bool TagAufWochenende = false;      // holiday: the day list shows "Wochenende/Feiertag"
    bool KeineInternetanbieter = false; // the message is due and real-time following ends
    std::vector<std::string> Fehler;    // one message per provider that could not be priced
};

// Computes the table; `par` receives Tag, Stunde, Tarifindex, Dauer and Land as the
// computation leaves them. `letzteZone` is the zone list's last item, the internet entry.
TTabelle TabelleBerechnen(const TTabellenEingaben& eingaben, TParameter& par, int letzteZone,
                          const TDatenbestand& daten, const IUhr& uhr);

// "prefix" + short increment text, lined up by the prefix's length; the prefix alone
// when increments are not shown.
TZellenText TaktSpalte(const std::string& netzvorwahl, const std::string& takt, bool taktung);
// The dial prefix of a row: its Takt column before the first "-", trimmed.
std::string Waehlvorwahl(std::string_view taktSpalte);
// Task bar text: the program name, or the cheapest row's prefix and cost.
std::string AnwendungsTitelText(const std::vector<TTabellenZeile>& zeilen, int tarifindex,
                                bool minimiert);

enum class TZeilenFarbe { Standard, Limone, Gelb, Fuchsia, Rot };
// Row r of the grid (0 is the header): lime for the three cheapest, fuchsia for the
// Telekom row, red below it, yellow for the rest; none when colours are off or the zone
// is still the internet entry.
TZeilenFarbe ZeilenFarbe(int zeile, const std::vector<TTabellenZeile>& zeilen, bool farbig,
                         int tarifindex, int letzteZone);
// Sorts the rows by column 0, 1 or 2 as texts, byte by byte; equal texts keep their order.
void NachSpalteSortieren(std::vector<TTabellenZeile>& zeilen, int spalte);
// The same order as places of `zeilen`: entry i of the result is the row that goes to i.
std::vector<std::size_t> SpaltenReihenfolge(const std::vector<TTabellenZeile>& zeilen, int spalte);

} // namespace brisomat
