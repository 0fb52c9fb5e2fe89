// Germany's nationwide public holidays, on which real-time mode charges weekend prices.
#pragma once

#include "data/clock.hpp"

namespace brisomat {

// Easter Sunday of a Gregorian year (anonymous Gregorian computus).
TZeitpunkt Ostersonntag(int jahr);
// New Year, Good Friday, Easter Monday, 1 May, Ascension Day, Whit Monday, 3 October,
// 25 and 26 December.
bool IstFeiertag(const TZeitpunkt& tag);

} // namespace brisomat
