// Readers of the tariff texts: band strings, Takt codes and the time text of a call.
#include "tariff/tariff_texts.hpp"

#include "data/convert.hpp"
#include "tariff/compiled_tariff.hpp"
#include "tariff/tariff_fields.hpp"

#include <cstdint>
#include <string_view>

namespace brisomat {
namespace {

constexpr char Zeittrenner = ':';
constexpr char ZeittrennerAlt = '.';

} // namespace

double Minutenpreis(const std::string& band, int stunde) {
    return BandLesen(band).Preis(stunde);
}

TTaktWerte TaktWerte(const std::string& takt) {
    // "F#N": both read as decimal numbers, so "0#0.12" gives the unit price as N.
    const TTakt t = TaktLesen(takt);
    const double f = t.F();
    return {f, t.N()};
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
