// What a call or an internet session costs with one provider: domestic calls by the
// provider's own tariff lines, foreign calls by the country stream, and the one-piece
// hourly cost of the tariff evaluation. Amounts are euro, durations whole seconds.
//
// A text in the tariff data that is not a number raises EConvertError; so does an index that
// points outside the provider's tariff lines or the country table, and a time-unit tariff
// whose unit length is 0. The rate table reports such a provider and goes on.
//
// The costs read the numbers compiled from the texts (tariff/compiled_tariff.hpp) when the
// record and the country table carry them, as loaded data do after
// `DatenbestandUebersetzen`; a record without them is read from its texts for the call.
#pragma once

#include "data/clock.hpp"
#include "data/model.hpp"
#include "tariff/compiled_tariff.hpp"
#include "tariff/tariff_texts.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace brisomat {

// The provider whose domestic Takt codes may be time-unit codes: its N is never read.
inline constexpr const char* NetzvorwahlZeittakt = "01033";

// A domestic call or internet session starting at the time text, with tariff line
// `par.Tarifindex` of the provider. Today's weekday (Sunday table, midnight switch) comes
// from the clock.
double KostenInland(const std::string& zeit, const TParameter& par, const TAnbieterDaten& rec,
                    const IUhr& uhr);

// The provider's default band string for a world zone ("Euro 1" … "Welt 4"), with "#"
// appended. `festnetzAnzahl` is the number of fixed-network providers: each zone block of
// the country stream has one line per provider.
std::string ZonenTarif(const std::string& zone, const TAnbieterDaten& rec, const TAusland& ausland,
                       int festnetzAnzahl);

// What the foreign cost reads of a provider record and what the table shows with it: its
// number, name, network prefix and AuslandTakt, and the tariff lines, shared with the
// record for the compiled numbers they carry. The notes stay uncopied.
TAnbieterDaten AuslandKopie(const TAnbieterDaten& rec);

// A call to country `par.Land`, without fee. Works on the caller's copy of the record: a
// Takt code found on the provider's line for the country is left in `rec.AuslandTakt`.
double KostenAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                     const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr);

// The per-minute price that charges each stretch of a call, as the cost functions cut it:
// the first block alone (when F ≠ N) and the first stretch T, the start hour's rest on the
// N grid, at the start hour's price, then one hour after the other, past midnight by the
// midnight rule. A time-unit tariff's price is what a minute of its units costs.
struct TPreisplan {
    int ErsterBlock = 0;   // seconds of the first block charged alone
    int ErsteStrecke = 0;  // T: the seconds after the first block still in the start hour
    int Anfangsstunde = 0; // the start hour of the day
    std::vector<double> Minutenpreise; // euro per minute by hour of the call, 0 the start hour
};

// The plan of `stunden` hours of a domestic call, priced as KostenInland prices it.
TPreisplan PreisplanInland(const std::string& zeit, const TParameter& par,
                           const TAnbieterDaten& rec, const IUhr& uhr, int stunden);
// The plan of a foreign call, priced as KostenAusland prices it (which may set
// `rec.AuslandTakt`, as there).
TPreisplan PreisplanAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                            const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr,
                            int stunden);

// A domestic call starting at the full hour `par.Stunde`, charged in one piece.
double KostenStunde(const TAnbieterDaten& rec, const TParameter& par);

// The hours h (bit h, 1 to 23) for which `KostenStunde` with `Stunde` h may answer
// otherwise than with h − 1, the rest of `par` unchanged: a loop over the hours prices
// only these anew. Every hour when the record is not compiled.
std::uint32_t StundenwechselStunde(const TAnbieterDaten& rec, const TParameter& par);

// In a loop over the list at place `i`: asks the processor to fetch what `KostenInland`,
// `KostenStunde` and `StundenwechselStunde` read for `par` of the providers a few places
// ahead, whose numbers lie in blocks of their own, so that the loop finds them at hand.
// Changes nothing and never fails.
void AnbieterVorladen(const TAnbieter& liste, int i, const TParameter& par);

// The same for `KostenAusland` of a call from the full hour `par.Stunde`: the hours of the
// band string of the provider's line for the country when the call ends within its hour;
// every hour otherwise, and when the country table or the record is not compiled.
std::uint32_t StundenwechselAusland(const TAnbieterDaten& rec, const TParameter& par,
                                    const TAusland& ausland, int festnetzAnzahl);

// Euro for one stretch of seconds under a compiled Takt code at that price.
double TaktKosten(int sekunden, const TTakt& takt, double preis);

} // namespace brisomat
