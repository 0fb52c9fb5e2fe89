// Outgoing calls followed through the router's call monitor, from CALL to DISCONNECT: each
// answered call, once it ends, with its start (the CONNECT) and the seconds the DISCONNECT
// reports. The call the program asked the router to dial is told apart from calls dialled
// on a phone directly.
#pragma once

#include "calllog/call_record.hpp"
#include "dialing/call_monitor.hpp"

#include <map>
#include <optional>
#include <string>

namespace brisomat {

struct TBeendeterAnruf {
    TZeitpunkt Beginn;
    std::string Gewaehlt;
    int Dauer = 0;
    TAnrufQuelle Quelle = TAnrufQuelle::Monitor; // Router for the program's own call
};

class TMonitorVerfolgung {
public:
    // The program asked the router to dial this string.
    void EigenenErwarten(const std::string& waehlstring);
    // The call that this event ends, if it was answered; an unanswered call costs nothing
    // and is not reported.
    std::optional<TBeendeterAnruf> Ereignis(const TMonitorEreignis& e);

private:
    struct TOffen {
        TZeitpunkt Beginn;
        std::string Gewaehlt;
        TAnrufQuelle Quelle = TAnrufQuelle::Monitor;
        bool Verbunden = false;
    };
    TMonitorAbgleich Abgleich;
    std::string EigenerWaehlstring;
    std::map<std::string, TOffen> Offen; // by the router's connection id
};

} // namespace brisomat
