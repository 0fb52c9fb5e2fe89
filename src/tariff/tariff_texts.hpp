// Readers of the tariff texts: band strings of hourly prices, Takt codes and the time text
// of a call. A text that is not a number raises EConvertError.
#pragma once

#include <string>

namespace brisomat {

// The two numbers of a Takt code "F#N": the first block and every later block in seconds;
// F = 0 marks a time-unit tariff whose N is the price of one unit.
struct TTaktWerte {
    double F = 0;
    double N = 0;
};

// The value of the band string for hour 0 to 23: the price per minute, or the unit length
// in seconds for a time-unit tariff; 0 when the value text is empty.
double Minutenpreis(const std::string& band, int stunde);
TTaktWerte TaktWerte(const std::string& takt);
// Euro for one stretch of seconds under the Takt code at that price.
double TaktKosten(int sekunden, const std::string& takt, double preis);
// The hour of a 24-hour time text "H:MM:SS" or "HH:MM:SS".
int StundeAusZeit(const std::string& zeit);
// Seconds from the time to the end of its hour, 1 to 3600.
int RestSekunden(const std::string& zeit);

} // namespace brisomat
