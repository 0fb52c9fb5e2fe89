// Fields and numbers of the tariff texts (band strings, Takt codes, time texts), read from
// views: the rate table and the evaluation read them for every provider and hour. Errors and results are those of
// TextVor/TextNach and StrToInt/StrToFloat.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisomat {

// Position of the first separator, or the text's length when there is none. Fields are
// short: a plain loop beats a library search call here.
inline std::size_t Trennerposition(std::string_view text, char trenner) {
    std::size_t p = 0;
    while (p < text.size() && text[p] != trenner)
        ++p;
    return p;
}

// The text before the first separator; empty when there is none.
inline std::string_view FeldVor(std::string_view text, char trenner) {
    const std::size_t p = Trennerposition(text, trenner);
    return p == text.size() ? std::string_view() : text.substr(0, p);
}

// The text after the first separator; the whole text when there is none.
inline std::string_view FeldNach(std::string_view text, char trenner) {
    const std::size_t p = Trennerposition(text, trenner);
    return p == text.size() ? text : text.substr(p + 1);
}
// A whole number; EConvertError "'x' is not a valid integer value".
int Ganzzahl(std::string_view text);
// A decimal number with "." as the point; EConvertError "'x' is not a valid floating
// point value".
double Dezimalzahl(std::string_view text);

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
