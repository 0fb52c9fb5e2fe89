// Readers of the tariff texts: band strings, Takt codes and the time text of a call.
#include "data/convert.hpp"
#include "tariff/tariff_fields.hpp"
#include "tariff/tariff_texts.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace brisomat {
namespace {

constexpr char Feldtrenner = '#';
constexpr char Zeittrenner = ':';
constexpr char ZeittrennerAlt = '.';
constexpr std::int64_t SekundenProStunde = 3600;

// A band is "HHhh#": start hour HH, end hour hh (characters 3 and 4), then "#".
constexpr std::size_t EndstundeAnfang = 2;
constexpr std::size_t EndstundeLaenge = 2;
constexpr std::size_t BandkopfLaenge = 5;

// Characters from a position, as many as there are up to the count.
std::string_view Teil(std::string_view text, std::size_t anfang, std::size_t anzahl) {
    return anfang >= text.size() ? std::string_view() : text.substr(anfang, anzahl);
}

} // namespace

double Minutenpreis(const std::string& band, int stunde) {
    // Identifier "#", then bands "HHhh#value#": the first band whose end hour is greater
    // than the hour holds its value. A string that runs out fails on the empty end hour.
    std::string_view rest = FeldNach(band, Feldtrenner);
    std::string_view wert;
    int endstunde = 0;
    do {
        endstunde = Ganzzahl(Teil(rest, EndstundeAnfang, EndstundeLaenge));
        rest.remove_prefix(std::min(rest.size(), BandkopfLaenge));
        // The value is the text up to the next "#"; without one it is empty and the rest stays.
        const std::size_t p = Trennerposition(rest, Feldtrenner);
        wert = p == rest.size() ? std::string_view() : rest.substr(0, p);
        rest = p == rest.size() ? rest : rest.substr(p + 1);
    } while (stunde >= endstunde);
    return wert.empty() ? 0 : Dezimalzahl(wert);
}

TTaktWerte TaktWerte(const std::string& takt) {
    // "F#N": both read as decimal numbers, so "0#0.12" gives the unit price as N.
    return {Dezimalzahl(FeldVor(takt, Feldtrenner)), Dezimalzahl(FeldNach(takt, Feldtrenner))};
}

int StundeAusZeit(const std::string& zeit) {
    // One hour digit when the second character is the separator, else two.
    const bool einstellig =
        zeit.size() > 1 && (zeit[1] == Zeittrenner || zeit[1] == ZeittrennerAlt);
    return Ganzzahl(std::string_view(zeit).substr(0, einstellig ? 1 : 2));
}

int RestSekunden(const std::string& zeit) {
    // "H:MM:SS": each part a whole number; the hour is only checked.
    Ganzzahl(FeldVor(zeit, Zeittrenner));
    const std::string_view minutenSekunden = FeldNach(zeit, Zeittrenner);
    const std::int64_t minuten = Ganzzahl(FeldVor(minutenSekunden, Zeittrenner));
    const std::int64_t sekunden = Ganzzahl(FeldNach(minutenSekunden, Zeittrenner));
    const std::int64_t rest = SekundenProStunde - sekunden - 60 * minuten;
    // Minutes or seconds beyond 59 would leave the hour; such a text is no time of day.
    if (rest < 1 || rest > SekundenProStunde)
        throw EConvertError("'" + zeit + "' is not a valid time");
    return static_cast<int>(rest);
}

} // namespace brisomat
