// info: the short information of one provider, then "--", then its tariff grid for one
// zone item and day type.
#include "app/cli/commands.hpp"
#include "data/codepage.hpp"
#include "info/short_info.hpp"
#include "info/tariff_grid.hpp"

#include <ostream>

namespace brisomat::cli {
namespace {

constexpr int VorgabeZone = 3;
constexpr int LetzteZone = 7; // the zone items without the internet entry

} // namespace

int BefehlInfo(TKontext& kontext, TArgumente& argumente) {
    const auto anbieter = argumente.Wert("--provider");
    const bool internet = argumente.Schalter("--internet");
    const auto zone = argumente.Wert("--zone");
    const auto tag = argumente.Wert("--day");
    argumente.Fertig();
    if (!anbieter)
        throw TAufrufFehler("--provider is missing");
    const int zonenEintrag = zone ? BereichArgument("--zone", *zone, 0, LetzteZone) : VorgabeZone;
    const int tagEintrag =
        tag ? BereichArgument("--day", *tag, TagWerktag, TagWochenende) : TagWerktag;

    const TDatenbestand& daten = kontext.BrauchbareDaten();
    // Internet providers are also found by "Name (Namenszusatz)".
    const int index = daten.AnbieterIndex(internet, Utf8ToCp1252(*anbieter));
    if (index < 0)
        throw TAufrufFehler("no provider named '" + *anbieter + "'");
    const TAnbieterDaten d = daten.Liste(internet).GetDaten(index);
    for (const std::string& zeile : Kurzinfo(d)) // a base fee that is no number fails here
        Ausgeben(kontext.Aus, zeile + "\n");
    kontext.Aus << "--\n";
    const int tarifindex = KurzinfoTarifindex(internet, zonenEintrag);
    if (tarifindex >= static_cast<int>(d.Tarife.size()))
        return 0;
    const TTarife& tarif = d.Tarife[static_cast<std::size_t>(tarifindex)];
    const TTarifraster raster =
        TarifRaster(tagEintrag == TagWerktag ? tarif.Werktag : tarif.Wochenende, tarif.Takt);
    for (const TTarifzeitZeile& z : raster.Zeilen)
        Ausgeben(kontext.Aus, z.Tarifzeit + "\t" + z.Beginn + "\t" + z.Ende + "\t" + z.Kosten +
                                  "\t" + z.Pro + "\n");
    if (!raster.Fehler.empty())
        throw TArbeitsFehler(raster.Fehler);
    return 0;
}

} // namespace brisomat::cli
