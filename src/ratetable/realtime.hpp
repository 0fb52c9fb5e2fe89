// Real-time mode: the hour and the day the input panel follows from the clock.
#pragma once

#include "data/clock.hpp"

namespace brisomat {

// The day list's item for a weekday: Monday to Friday "Montag - Freitag", Saturday and
// Sunday "Wochenende/Feiertag".
int TagAusWochentag(int wochentag);

// What real-time mode sets for a clock time: the hour list's item, the day list's item and
// the day type of the computation, which on Sunday is the Sunday type where asked for.
struct TEchtzeitStand {
    int Stunde = 0;
    int TagEintrag = 0;
    int Tag = 0;
};
TEchtzeitStand EchtzeitStand(const TZeitpunkt& jetzt, bool sonntagEigenerTag);

} // namespace brisomat
