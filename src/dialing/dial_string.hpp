// The dial string that a call is placed with: the outside-line prefix, the provider's
// network prefix, the area code and the local number, blanks removed; and the rules that
// keep anything but dial characters and over-long numbers from being dialled.
#pragma once

#include "ratetable/rate_table.hpp"

#include <string>

namespace brisomat {

// The two ways a call leaves the program.
enum class TWaehlweg {
    Wahlhilfe, // the desktop's handler for tel: links
    Leitung,   // the modem on the user's line
    Router,    // the home router's dial help; it takes what the desktop's handler takes
};

// The longest dial string each way takes; a longer one would be cut, so it is refused.
inline constexpr std::size_t WahlhilfeLaenge = 255;
inline constexpr std::size_t LeitungLaenge = 30;

// The prefix that is never dialled: calls through it are the incumbent's own.
inline constexpr const char* OhneNetzvorwahl = "01033";

struct TWaehlangaben {
    std::string Amtsholung;  // outside-line prefix; empty unless it is to be dialled
    std::string Netzvorwahl; // the chosen row's dial prefix
    std::string Vorwahl;
    std::string Durchwahl;
};

// The dial string, or the reason it must not be dialled (then Text is empty).
struct TWaehlstring {
    std::string Text;
    std::string Fehler;
};

// Amtsholung + Netzvorwahl ("01033" left out) + Vorwahl + Durchwahl, every blank removed.
// Only digits, "*", "#" and a leading "+" are dialled, on the modem line also "," (a pause);
// an empty string or one longer than the way's limit is refused.
TWaehlstring WaehlstringBilden(const TWaehlangaben& angaben, TWaehlweg weg);

// The tel: link of a dial string; "#" is written "%23", as the link's syntax needs.
std::string TelLink(const std::string& waehlstring);

// A line of the network-prefix choice: the row's dial prefix filled to nine characters
// (one blank more than the prefix needs to reach eight; a longer prefix as it is),
// "-   " and the provider's name.
std::string NetzvorwahlZeile(const TTabellenZeile& zeile);

} // namespace brisomat
