// Which provider goes into which list of the settings dialog, the quick selections over
// those lists, and the way back from the lists' selections to the providers' Aktiv flags.
// Each entry keeps the position of its own provider, so providers of the same name stay
// apart.
#pragma once

#include "data/model.hpp"

#include <string>
#include <vector>

namespace brisomat {

struct TListenEintrag {
    std::string Text; // what the list shows (Windows-1252)
    int Anbieter = 0; // the provider's position in its provider list
    bool Ausgewaehlt = false;
};

// Sorted by text without regard to case; entries of equal text in provider order.
using TAuswahlListe = std::vector<TListenEintrag>;

struct TFestnetzListen {
    TAuswahlListe Callbycall; // CallByCall and not Regional
    TAuswahlListe Preselect;  // PreSelection
    TAuswahlListe Regional;   // Regional
};

// Rule numbers of the "Schnellauswahl" radio buttons, in their order on screen.
inline constexpr int RegelIndividuell = 0;
inline constexpr int RegelAlleBundesweit = 1;
inline constexpr int RegelBundesweitOhneAnmeldung = 2;
inline constexpr int RegelAlleAnbieter = 3;
inline constexpr int RegelKeiner = 4;
inline constexpr int RegelInternetOhneAnmeldung = 1;
inline constexpr int RegelInternetOhneGrundgebuehr = 2;
inline constexpr int RegelInternetAlle = 3;
inline constexpr int RegelInternetKeiner = 4;
inline constexpr int RegelHoechste = 4;

// The two filter boxes of the fixed-network tab.
struct TFestnetzFilter {
    bool Ohne0190 = false; // "Keine 01900xx Anbieter anzeigen"
    bool MinTakt = false;  // "Nur 1-Minutentakt oder besser"
};

// The lists filled from the providers, each entry selected as its provider's Aktiv flag.
TFestnetzListen FestnetzListen(const TAnbieter& festnetz);
// Entry text "Name" or "Name (Namenszusatz)".
TAuswahlListe InternetListe(const TAnbieter& internet);

// Netzvorwahl starts with "0190".
bool Besteht0190Test(const TAnbieterDaten& anbieter);
// Tariff line 4 ("Mobil Vodafone") bills in steps "a#b" with a and b whole numbers from
// 1 to 60; time-unit codes ("0#...") and coarser steps fail.
bool BestehtMinutentaktTest(const TAnbieterDaten& anbieter);
// Grundgebuehr is exactly "0".
bool BestehtGrundgebuehrTest(const TAnbieterDaten& anbieter);

// Fixed-network quick selection 0 to 4 with the filters as ticked.
void FestnetzRegel(TFestnetzListen& listen, const TAnbieter& festnetz, int regel,
                   TFestnetzFilter filter);
// Internet quick selection 1 to 4; 0 changes nothing.
void InternetRegel(TAuswahlListe& liste, const TAnbieter& internet, int regel);

// Each entry's selection into its provider's Aktiv flag; call-by-call, pre-selection,
// then regional, so a provider in two lists follows the one written last.
void AuswahlUebernehmen(TAnbieter& anbieter, const TAuswahlListe& liste);
void AuswahlUebernehmen(TAnbieter& festnetz, const TFestnetzListen& listen);

} // namespace brisomat
