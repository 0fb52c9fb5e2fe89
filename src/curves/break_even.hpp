// Who is cheapest over the call's length: the maximal runs of seconds over which the same
// provider, or the same tie of providers, costs least.
#pragma once

#include "curves/cost_curve.hpp"

#include <string>
#include <vector>

namespace brisomat {

// The curves of the providers compared, each from KostenJeSekunde over the same seconds.
using TVerlaeufe = std::vector<std::vector<std::int64_t>>;

struct TGewinnzone {
    int Von = 0;                  // first second, inclusive
    int Bis = 0;                  // last second, inclusive
    std::vector<int> Guenstigste; // positions in the curves, ascending; more than one: a tie
};

// The runs from second 1 to the last second of the curves. A cost of 0 takes part.
std::vector<TGewinnzone> Gewinnzonen(const TVerlaeufe& verlaeufe);

// The providers of a selection priced over 1 to `maxSekunden` seconds: the curves of those
// that could be priced, their indexes in the list, and a message for each that could not.
struct TVerlaufsAuswahl {
    TVerlaeufe Verlaeufe;
    std::vector<int> Anbieter;
    std::vector<std::string> Fehler;
};

TVerlaufsAuswahl VerlaeufeBerechnen(const TVerlaufsAnfrage& anfrage,
                                    const std::vector<int>& anbieter, int maxSekunden,
                                    const TDatenbestand& daten, const IUhr& uhr);

// "EConvertError bei Name: message", as the rate table reports a provider it cannot price.
std::string Preisfehler(const TAnbieterDaten& rec, const std::string& meldung);

} // namespace brisomat
