// cost: what one call costs with one provider, by KostenInland, KostenAusland or (hourly)
// KostenStunde.
#include "app/cli/commands.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "tariff/call_cost.hpp"

#include <ostream>

namespace brisomat::cli {
namespace {

constexpr const char* VorgabeZeit = "0:00:00";
// The amount is printed with six decimals.
constexpr int Nachkommastellen = 6;

} // namespace

int BefehlCost(TKontext& kontext, TArgumente& argumente) {
    const auto anbieter = argumente.Wert("--provider");
    const bool internet = argumente.Schalter("--internet");
    const auto zone = argumente.Wert("--zone");
    const auto land = argumente.Wert("--country");
    const auto tag = argumente.Wert("--day");
    const std::string zeit = argumente.Wert("--time").value_or(VorgabeZeit);
    const auto sekunden = argumente.Wert("--seconds");
    const auto dauer = argumente.Wert("--duration");
    const bool stundenweise = argumente.Schalter("--hourly");
    argumente.Fertig();
    if (!anbieter)
        throw TAufrufFehler("--provider is missing");
    // Internet providers have the internet zone only; it may be left out.
    if (zone.has_value() == land.has_value() && !(internet && !zone && !land))
        throw TAufrufFehler("give --zone or --country");
    if (land && (internet || stundenweise))
        throw TAufrufFehler("--country goes with neither --internet nor --hourly");

    TParameter par;
    par.Tag = tag ? BereichArgument("--day", *tag, TagWerktag, TagSonntag) : TagWerktag;
    par.Dauer = DauerOderSekunden(dauer, sekunden);
    const int tarifbereich =
        zone ? BereichArgument("--zone", *zone, 0, TarifbereichAnzahl - 1) : TarifbereichInternet;
    if (internet && tarifbereich != TarifbereichInternet)
        throw TAufrufFehler("--internet goes with --zone " + std::to_string(TarifbereichInternet));
    // Internet providers have one tariff line; foreign calls are priced on the
    // long-distance line, as the rate table does.
    par.Tarifindex = internet ? 0 : land ? TarifindexFern : TarifindexAusBereich(tarifbereich);

    ZeitArgument(zeit);

    TDatenbestand& daten = kontext.BrauchbareDaten();
    TAnbieterDaten rec = daten.Liste(internet).GetDaten(AnbieterArgument(daten, internet, *anbieter));
    double kosten = 0;
    if (land) {
        par.Land = LandArgument(daten.Laender, *land);
        kosten =
            KostenAusland(zeit, rec, par, daten.Laender, daten.Festnetz.Count(), kontext.Uhr());
    } else if (stundenweise) {
        par.Stunde = StundeAusZeit(zeit);
        kosten = KostenStunde(rec, par);
    } else {
        kosten = KostenInland(zeit, par, rec, kontext.Uhr());
    }
    Ausgeben(kontext.Aus, FormatBetrag(kosten, Nachkommastellen) + "\n");
    return 0;
}

} // namespace brisomat::cli
