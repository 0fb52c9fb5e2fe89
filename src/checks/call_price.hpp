// The cost of one call with one provider, as `brisomat-cli cost` prints it and the expected
// cost checks compare it: a domestic call by KostenInland, a foreign one by KostenAusland,
// a call priced in one piece by KostenStunde.
#pragma once

#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"

#include <string>

namespace brisomat {

// Amounts are printed and compared with six decimals.
inline constexpr int BetragStellen = 6;

struct TEinzelAnfrage {
    bool Internet = false;
    int Tarifbereich = TarifbereichVorgabe; // zone list item; not read for a foreign call
    int Land = -1;                          // country index; −1 for a domestic call
    int Tag = TagWerktag;
    std::string Zeit = "0:00:00"; // the start, H:MM:SS
    int Dauer = 0;
    bool Stundenweise = false; // KostenStunde for the hour of Zeit
};

// The provider of that list named `name` (internet providers also "Name (Namenszusatz)"),
// else the one whose network prefix (internet: dial-in number) is `name`; −1 when none.
int AnbieterSuchen(const TDatenbestand& daten, bool internet, const std::string& name);

// Internet providers have one tariff line; foreign calls are priced on the long-distance
// line, as the rate table does. A conversion error of the tariff data is passed on.
double EinzelKosten(const TDatenbestand& daten, const TAnbieterDaten& rec,
                    const TEinzelAnfrage& anfrage, const IUhr& uhr);

} // namespace brisomat
