// Pricing a logged call from its dial string: the provider from the network prefix at the
// front, the zone or country from the area code that follows, the cost from the start and
// the duration, and what the rate table would have shown as cheapest at that start.
#pragma once

#include "calllog/call_record.hpp"
#include "data/loader.hpp"
#include "dialing/area_codes.hpp"

#include <optional>
#include <string>

namespace brisomat {

struct TAnrufAngaben {
    TZeitpunkt Beginn;
    std::string Gewaehlt;
    std::optional<int> Dauer; // none: the end was not reported
    std::string Amtsholung;   // the outside-line prefix the line dials first, if any
    std::optional<std::string> EigeneVorwahl;
    TAnrufQuelle Quelle = TAnrufQuelle::Manuell;
};

// The dial string is read after the outside-line prefix: the longest fixed-network
// `Netzvorwahl` at its front names the provider, none the line's own carrier (the entry
// whose prefix is "01033"). Of the rest, a number without a leading 0 is a local call;
// otherwise the longest of the own area code, the near and Region 50 codes, the mobile
// codes and the countries' dial codes that it begins with decides the zone (with the zone
// detection's precedence), and none of them means long distance. A call whose provider or
// zone cannot be told (no carrier in the data, characters other than digits, a "00" number
// of no known country, a tariff text that is not a number) is kept without amounts.
TAnruf AnrufBewerten(const TAnrufAngaben& angaben, const TDatenbestand& daten,
                     const TVorwahlliste& vorwahlen);

} // namespace brisomat
