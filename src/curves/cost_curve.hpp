// The cost of one provider's call as a function of its length: one amount per second from
// the start up to a maximum, derived from the tariff's blocks and hour stretches, and the
// charge points where that cost rises.
//
// Amounts are compared as the command line prints them: six decimals, as whole
// millionths of a euro ("Mikro"), so two providers whose printed costs are equal tie.
#pragma once

#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisomat {

// A call of at most four hours is drawn; an hour is the default.
inline constexpr int VerlaufVorgabeSekunden = 3600;
inline constexpr int VerlaufHoechstSekunden = 4 * 3600;

// What is priced: the list in use (internet or fixed network), the zone list item or a
// country, the day type and the start time "H:MM:SS".
struct TVerlaufsAnfrage {
    bool Internet = false;
    int Tarifbereich = 0; // zone list item 0 to 8; ignored for a country
    int Land = -1;        // index of the country list, −1 for a domestic call
    int Tag = TagWerktag;
    std::string Zeit = "0:00:00";
};

// The amount with six decimals as whole millionths, rounded as FormatBetrag rounds.
std::int64_t Mikrobetrag(double euro);
// "0.100000": the millionths as the command line prints an amount.
std::string MikroText(std::int64_t mikro);

// What the cost functions say for one call of `dauer` seconds: KostenInland for a zone
// (internet providers on their only line), KostenAusland for a country.
double VerlaufKosten(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec, int dauer,
                     const TDatenbestand& daten, const IUhr& uhr);

// The cost in millionths of a call of 0 to `maxSekunden` seconds (index = seconds). A text
// of the tariff that is not a number raises EConvertError as the cost function would for
// a call of at most that length.
std::vector<std::int64_t> KostenJeSekunde(const TVerlaufsAnfrage& anfrage,
                                          const TAnbieterDaten& rec, int maxSekunden,
                                          const TDatenbestand& daten, const IUhr& uhr);

// The amounts of a domestic call of 0 to `maxSekunden` seconds derived from the tariff's
// blocks: the call of no length priced by the cost function (fee and first block), then
// each stretch as the cost function cuts the call at the hours. Nothing for foreign calls
// and for tariffs whose blocks do not fit that rule (a block longer than an hour, a
// negative block, an unreadable hour price); those are priced second by second.
std::optional<std::vector<double>> AbgeleiteterVerlauf(const TVerlaufsAnfrage& anfrage,
                                                       const TAnbieterDaten& rec, int maxSekunden,
                                                       const TDatenbestand& daten, const IUhr& uhr);

struct TGebuehrenpunkt {
    int Sekunden = 0;       // a call of this length costs more than one a second shorter
    std::int64_t Mikro = 0; // what it costs, up to the next charge point
};

// Every second from 1 on at which the cost rises; the first second always counts.
std::vector<TGebuehrenpunkt> Gebuehrenpunkte(const std::vector<std::int64_t>& jeSekunde);

} // namespace brisomat
