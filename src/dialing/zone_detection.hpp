// The tariff zone and the foreign country of an entered area code. The detection only
// decides; the main window and brisomat-cli apply the decision.
#pragma once

#include "data/model.hpp"
#include "dialing/area_codes.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brisomat {

// Items of the zone list the detection chooses besides TarifbereichOrt.
inline constexpr int TarifbereichNahbereich = 1;
inline constexpr int TarifbereichRegion50 = 2;
inline constexpr int TarifbereichFern = 3;

// Shown at every detection while the own area code is empty or missing.
inline constexpr const char* MeldungEigeneVorwahlFehlt =
    "F\xFCr die automatische Auswahl des richtigen Tarifbereichs\r"
    "bitte noch in den Einstellungen die eigene Vorwahl eingeben!";

// Free-call numbers begin with "00" too but are national.
inline constexpr const char* VorwahlFreecall = "00800";

struct TZonenEntscheidung {
    bool Leer = false;  // nothing entered: nothing changes, nothing is shown
    std::string Fehler; // a code that is no whole number: nothing changes
    bool HinweisEigeneVorwahl = false;
    int Tarifbereich = TarifbereichFern;
    // A code with "00" (not the free-call prefix) asks for a foreign call; it stays foreign
    // only when a country of the table has exactly that dial code.
    bool AuslandGefragt = false;
    int Land = -1; // index into the country table, −1 when no country matched
    bool Ausland() const { return Land >= 0; }
};

// `eingabe` is the area-code field, `eigeneVorwahl` the stored own area code (none when
// the setting is missing); blanks are removed from both, and what is left must be digits
// only (no sign, no hexadecimal), else a conversion error. Precedence: the own code
// (local call) over the mobile codes over the area-code list over long distance. Codes
// are compared with the list as texts (only the part of an entry before its first blank),
// with the own code and the mobile codes as integers.
TZonenEntscheidung ZoneErmitteln(const std::string& eingabe,
                                 const std::optional<std::string>& eigeneVorwahl,
                                 const TVorwahlliste& liste, const TAusland& laender);

// The mobile codes as dialled, with their leading 0 ("0151", ...).
std::vector<std::string> MobilVorwahlen();

} // namespace brisomat
