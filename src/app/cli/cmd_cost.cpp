// cost: what one call costs with one provider, by KostenInland, KostenAusland or (hourly)
// KostenStunde.
#include "app/cli/commands.hpp"
#include "checks/call_price.hpp"
#include "data/codepage.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"

#include <ostream>

namespace brisomat::cli {
namespace {

// Prices a single call and prints the amount. BefehlCost takes every option first, checks which of
// them go together and fills a TEinzelAnfrage; only then does it ask for the data, look up
// provider and country and hand everything to EinzelKosten. A wrong combination of options is
// therefore reported before the data is needed.
constexpr const char* VorgabeZeit = "0:00:00";

int Dauer(const std::optional<std::string>& dauer, const std::optional<std::string>& sekunden) {
    // Equal flags mean that both options were given or neither was; exactly one is accepted.
    if (dauer.has_value() == sekunden.has_value())
        throw TAufrufFehler("give --seconds or --duration");
    return dauer ? DauerArgument(*dauer) : BereichArgument("--seconds", *sekunden, 0, INT32_MAX);
}

// The provider of that name; internet providers also by "Name (Namenszusatz)".
TAnbieterDaten AnbieterArgument(const TDatenbestand& daten, bool internet,
                                const std::string& name) {
    const std::string gesucht = Utf8ToCp1252(name);
    const int i = daten.AnbieterIndex(internet, gesucht);
    if (i >= 0)
        return daten.Liste(internet).GetDaten(i);
    // The second lookup never yields a result; it only tells a missing --internet apart from an
    // unknown name.
    if (!internet && daten.AnbieterIndex(true, gesucht) >= 0)
        throw TAufrufFehler("'" + name + "' is an internet provider: add --internet");
    throw TAufrufFehler("no provider named '" + name + "'");
}

} // namespace

// Prints one line and returns 0; wrong options, an unknown name and values out of range end in
// TAufrufFehler.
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

    TEinzelAnfrage anfrage;
    anfrage.Internet = internet;
    anfrage.Tag = tag ? BereichArgument("--day", *tag, TagWerktag, TagSonntag) : TagWerktag;
    anfrage.Dauer = Dauer(dauer, sekunden);
    // Without --zone the field takes the internet zone. That holds for --country too, where Land
    // is filled in further down.
    anfrage.Tarifbereich =
        zone ? BereichArgument("--zone", *zone, 0, TarifbereichAnzahl - 1) : TarifbereichInternet;
    // An internet provider with --zone left out passes here, since the line above has already put
    // in the internet zone.
    if (internet && anfrage.Tarifbereich != TarifbereichInternet)
        throw TAufrufFehler("--internet goes with --zone " + std::to_string(TarifbereichInternet));
    anfrage.Zeit = ZeitArgument(zeit);
    anfrage.Stundenweise = stundenweise;

    TDatenbestand& daten = kontext.BrauchbareDaten();
    const TAnbieterDaten rec = AnbieterArgument(daten, internet, *anbieter);
    if (land)
        anfrage.Land = LandArgument(daten.Laender, *land);
    const double kosten = EinzelKosten(daten, rec, anfrage, kontext.Uhr());
    Ausgeben(kontext.Aus, FormatBetrag(kosten, BetragStellen) + "\n");
    return 0;
}

} // namespace brisomat::cli
