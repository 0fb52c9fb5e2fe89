// One logged call: when it started, what was dialled, how it was priced, where it came from.
// Amounts are whole millionths of a euro, so sums and comparisons are exact and print as
// the command line prints every amount (six decimals).
#pragma once

#include "data/clock.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace brisomat {

// The way the call reached the log.
enum class TAnrufQuelle { Modem, Router, Desktop, Monitor, Manuell };

// "modem", "router", "desktop", "monitor", "manual": the names the log file stores.
const char* QuellenName(TAnrufQuelle quelle);
std::optional<TAnrufQuelle> QuelleAusName(const std::string& name);

// What stands in place of the amounts of a call that has none.
inline constexpr const char* TextNichtBewertbar = "nicht bewertbar";
inline constexpr const char* TextOhneDauer = "ohne Dauer";

struct TAnruf {
    std::int64_t Id = 0;      // the log's row; 0 until stored
    TZeitpunkt Beginn;        // local time
    std::string Gewaehlt;     // the dial string as dialled, outside-line prefix included
    std::string Amtsholung;   // the outside-line prefix found at its front
    std::string Netzvorwahl;  // the provider's network prefix ("01033": the line's carrier)
    std::string Anbieter;     // empty when no provider could be determined
    std::string Vorwahl;      // the area code (or country code); empty for a local call
    std::string Nummer;       // the rest of the number
    int Tarifbereich = -1;    // zone list item; −1 for a foreign call or none determined
    std::string Land;         // the country's name for a foreign call
    std::optional<int> Dauer; // seconds; none when nobody reported the end
    std::optional<std::int64_t> Kosten;        // none: not priced
    std::optional<std::int64_t> Traegerkosten; // the same call with the line's own carrier
    std::string Guenstigste;                   // the cheapest providers, ", " joined
    std::optional<std::int64_t> GuenstigsteKosten;
    std::string Datenstand; // "yyyymmdd" of the tariff data that priced it
    TAnrufQuelle Quelle = TAnrufQuelle::Manuell;

    bool Bewertet() const { return Kosten.has_value(); }
    // "YYYY-MM".
    std::string Monat() const;
    // The zone list item's number or the country's name; "-" for a call not priced.
    std::string ZoneText() const;
    // "nicht bewertbar" or "ohne Dauer" for a call without amounts, else empty.
    std::string Bewertungshinweis() const;
};

// "YYYY-MM-DD HH:MM:SS", as the command line reads and prints a start.
std::string ZeitpunktText(const TZeitpunkt& zeit);
// "YYYY-MM-DDTHH:MM:SS", ISO 8601 local time, as the log file stores a start.
std::string IsoZeitText(const TZeitpunkt& zeit);
bool IsoZeitLesen(const std::string& text, TZeitpunkt& zeit);
// "YYYY-MM" with a real month; false for anything else.
bool MonatGueltig(const std::string& monat);

// The zone list's items as the log shows a zone (Windows-1252).
std::string ZonenName(int tarifbereich);

} // namespace brisomat
