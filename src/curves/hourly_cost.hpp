// The cost of a call of one length by the time of day it starts: every full hour, or every
// quarter of an hour, each call priced from its start "H:MM:00" into the following hours.
#pragma once

#include "curves/cost_curve.hpp"

#include <string>
#include <vector>

namespace brisomat {

inline constexpr int SchrittStunde = 60;
inline constexpr int SchrittViertelstunde = 15;

struct TUhrzeitKosten {
    int Minute = 0;                  // the start, minutes after midnight
    std::vector<std::int64_t> Mikro; // per provider compared
    std::vector<int> Guenstigste;    // positions of the least cost, ascending
};

struct TUhrzeitVerlauf {
    std::vector<int> Anbieter; // the list indexes of the providers compared
    std::vector<TUhrzeitKosten> Zeiten;
    std::vector<std::string> Fehler; // providers left out, one message each
};

// "H:MM": the start time as the command line prints it.
std::string UhrzeitText(int minute);

// `anfrage.Zeit` is not read: each start time is priced in turn. A provider that cannot be
// priced at some start time is left out of the whole answer.
TUhrzeitVerlauf KostenNachUhrzeit(const TVerlaufsAnfrage& anfrage, const std::vector<int>& anbieter,
                                  int dauer, int schritt, const TDatenbestand& daten,
                                  const IUhr& uhr);

} // namespace brisomat
