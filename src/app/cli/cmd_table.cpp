// table: the rate table exactly as the main window computes it.
#include "app/cli/commands.hpp"
#include "app/startup.hpp"
#include "data/codepage.hpp"
#include "data/text.hpp"
#include "ratetable/rate_table.hpp"
#include "ratetable/realtime.hpp"

#include <ostream>

namespace brisomat::cli {
namespace {

// Computes the rate table for one set of inputs and prints provider name, billing step and cost
// per row. BefehlTable rejects contradictory options first, then loads the data, fills
// TTabellenEingaben and TParameter, applies the provider selection and hands everything to
// TabelleBerechnen. Messages go to the error stream and rows to the output, so the rows can be
// piped on their own. The default duration is 601 seconds, one second past ten minutes.
constexpr int VorgabeDauer = 10 * 60 + 1;

} // namespace

int BefehlTable(TKontext& kontext, TArgumente& argumente) {
    const auto zone = argumente.Wert("--zone");
    const auto land = argumente.Wert("--country");
    const auto tag = argumente.Wert("--day");
    const auto stunde = argumente.Wert("--hour");
    const auto dauer = argumente.Wert("--duration");
    const auto sekunden = argumente.Wert("--seconds");
    const bool echtzeit = argumente.Schalter("--realtime");
    const std::string taktung = argumente.Wert("--taktung").value_or("on");
    const std::string auswahl = argumente.Wert("--select").value_or("all");
    argumente.Fertig();
    if (zone && land)
        throw TAufrufFehler("give --zone or --country, not both");
    if (dauer && sekunden)
        throw TAufrufFehler("give --duration or --seconds, not both");
    if (taktung != "on" && taktung != "off")
        throw TAufrufFehler("--taktung takes on or off");
    if (auswahl == "ini" && !kontext.IniGegeben())
        throw TAufrufFehler("--select ini needs --ini FILE before the command");

    TDatenbestand& daten = kontext.BrauchbareDaten();
    TTabellenEingaben eingaben;
    eingaben.Tarifbereich =
        zone ? BereichArgument("--zone", *zone, 0, TarifbereichAnzahl - 1) : TarifbereichVorgabe;
    eingaben.AuslandBox = land.has_value();
    eingaben.Land = land ? LandArgument(daten.Laender, *land) : 0;
    eingaben.Tag = tag ? BereichArgument("--day", *tag, 0, 1) : 0;
    eingaben.Stunde = stunde ? BereichArgument("--hour", *stunde, 0, 23) : 0;
    // At most one of the two options is set, as checked above. --seconds accepts 0.
    eingaben.Dauer = dauer      ? DauerArgument(*dauer)
                     : sekunden ? BereichArgument("--seconds", *sekunden, 0, INT32_MAX)
                                : VorgabeDauer;
    eingaben.EchtzeitBox = echtzeit;
    // Real time replaces hour and day with those of the clock, so --hour and --day have no effect
    // then, though their ranges are still checked.
    if (echtzeit) {
        const TEchtzeitStand stand = EchtzeitStand(kontext.Uhr().Jetzt(), false);
        eingaben.Stunde = stand.Stunde;
        eingaben.Tag = stand.TagEintrag;
    }
    // A country always means the fixed-network list; the internet list needs its own zone and no
    // --country. The selection has to be applied to the same list the table will use.
    const bool internet = !land && eingaben.Tarifbereich == TarifbereichInternet;
    AuswahlArgument(daten.Liste(internet), internet, auswahl, kontext.Ini());

    TParameter par;
    par.Ausland = land.has_value();
    par.Echtzeit = echtzeit;
    par.Taktung = taktung == "on";
    const TTabelle tabelle =
        TabelleBerechnen(eingaben, par, TarifbereichAnzahl - 1, daten, kontext.Uhr());
    // Errors inside the table do not end the command: the rows are still printed and the result
    // stays 0.
    for (const std::string& fehler : tabelle.Fehler)
        Ausgeben(kontext.Fehler, "brisomat-cli: " + fehler + "\n");
    if (tabelle.KeineInternetanbieter)
        Ausgeben(kontext.Fehler, std::string(MeldungKeineInternetanbieter) + "\n");
    for (const TTabellenZeile& zeile : tabelle.Zeilen)
        Ausgeben(kontext.Aus,
                 zeile.Name.str() + "\t" + zeile.Takt.str() + "\t" + zeile.Kosten.str() + "\n");
    return 0;
}

} // namespace brisomat::cli
