#include "info/tariff_grid.hpp"

#include "data/convert.hpp"
#include "data/model.hpp"
#include "tariff/tariff_fields.hpp"

#include <string_view>

namespace brisomat {
namespace {

// A band: begin and end hour of two digits each, "#", the value, "#".
constexpr std::size_t StundenBreite = 2;
constexpr int KostenNachkommastellen = 4;
// A Takt code starting with "0" is a time-unit tariff; the unit price follows "0#".
constexpr char ZeittaktKennung = '0';
constexpr std::size_t ZeittaktPreisStelle = 2;

// Removes and returns the first n characters (fewer when the text is shorter).
std::string_view Abschneiden(std::string_view& text, std::size_t n) {
    const std::string_view kopf = text.substr(0, n);
    text.remove_prefix(kopf.size());
    return kopf;
}

// An hour of two digits as "8 Uhr"; EConvertError when it is no whole number.
std::string StundeText(std::string_view& text) {
    return std::to_string(Ganzzahl(Abschneiden(text, StundenBreite))) + " Uhr";
}

// The value up to the next "#", or to the end when none follows; the "#" goes with it.
std::string_view WertAbschneiden(std::string_view& text) {
    const std::string_view wert = Abschneiden(text, Trennerposition(text, '#'));
    Abschneiden(text, 1);
    return wert;
}

TTarifzeitZeile BandLesen(std::string_view& text, const std::string& takt) {
    TTarifzeitZeile zeile;
    zeile.Tarifzeit = "---";
    zeile.Beginn = StundeText(text);
    zeile.Ende = StundeText(text);
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    const std::string_view wert = WertAbschneiden(text);
    if (!takt.empty() && takt.front() == ZeittaktKennung) {
        zeile.Kosten = takt.size() > ZeittaktPreisStelle ? takt.substr(ZeittaktPreisStelle) : "";
        zeile.Pro = std::string(wert) + " Sek.";
    } else {
        zeile.Kosten = FormatBetrag(Dezimalzahl(wert), KostenNachkommastellen);
        zeile.Pro = "Minute";
    }
    return zeile;
}

} // namespace

TTarifraster TarifRaster(const std::string& band, const std::string& takt) {
    TTarifraster raster;
    std::string_view text = FeldNach(band, '#'); // the leading identifier goes
    try {
        while (!text.empty())
            raster.Zeilen.push_back(BandLesen(text, takt));
    } catch (const EConvertError& e) {
        raster.Fehler = e.what();
    }
    return raster;
}

int KurzinfoTarifindex(bool internet, int zonenEintrag) {
    if (internet)
        return 0;
    if (zonenEintrag < 0)
        return TarifindexFern;
    return TarifindexAusBereich(zonenEintrag);
}

} // namespace brisomat
