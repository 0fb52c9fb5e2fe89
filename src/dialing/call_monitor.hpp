// The router's call monitor: lines "dd.mm.yy hh:mm:ss;KIND;id;fields...;" read from a
// stream that may split them anywhere, and the events of our own call picked out of them.
#pragma once

#include "dialing/call_states.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisomat {

enum class TMonitorArt { Call, Ring, Connect, Disconnect };

// One event of the call monitor.
struct TMonitorEreignis {
    std::string Zeit; // "YYYY-MM-DD HH:MM:SS"
    TMonitorArt Art = TMonitorArt::Call;
    std::string Id;                  // the router's connection id
    std::vector<std::string> Felder; // the fields after the id, in the line's order
};

// The kind as the monitor writes it ("CALL", "RING", "CONNECT", "DISCONNECT").
const char* MonitorArtName(TMonitorArt art);

// One line without its line end; nothing when it is no event: a date or time that is not
// one, an unknown kind, an id that is not a number, fewer fields than the kind needs.
std::optional<TMonitorEreignis> MonitorZeile(std::string_view zeile);

// Collects the bytes as they come and hands out whole lines.
class TMonitorLeser {
public:
    // A line longer than this is garbage; it is dropped up to its end.
    static constexpr std::size_t HoechstLaenge = 1024;

    struct TTeil {
        std::optional<TMonitorEreignis> Ereignis;
        std::string Unlesbar; // the garbage line when Ereignis is empty
    };
    std::vector<TTeil> Lesen(std::string_view daten);

private:
    std::string Puffer;
    bool Ueberlang = false;
};

// An outgoing call on the line that is not ours: for the call log.
struct TFremderAnruf {
    std::string Zeit;
    std::string Nebenstelle;
    std::string EigeneNummer;
    std::string Gewaehlt;
};

// Follows our call through the monitor's events: the CALL whose called number is our
// dial string (or its end, as the router may leave the network prefix out) marks our id.
class TMonitorAbgleich {
public:
    struct TErgebnis {
        std::optional<TLeitungsmeldung> Meldung; // a report of our call
        std::optional<TFremderAnruf> Fremd;
    };
    // Our call was asked for with this dial string.
    void Erwarten(const std::string& waehlstring);
    // The call is over: later events are no longer ours.
    void Vergessen();
    TErgebnis Ereignis(const TMonitorEreignis& e);

private:
    std::string Nummer;
    std::string Id;
    bool Verbunden = false;
};

} // namespace brisomat
