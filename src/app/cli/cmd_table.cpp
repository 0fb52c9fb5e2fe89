// table: the rate table exactly as the main window computes it.
#include "app/cli/commands.hpp"
#include "app/startup.hpp"
#include "data/codepage.hpp"
#include "data/text.hpp"
#include "ratetable/rate_table.hpp"

#include <ostream>

namespace brisomat::cli {
namespace {

constexpr int VorgabeDauer = 10 * 60 + 1;

// "all", "ini" or a comma-separated list of provider indexes.
void AuswahlSetzen(TAnbieter& liste, const std::string& auswahl, const std::string& iniWert) {
    if (auswahl == "ini") {
        AuswahlAnwenden(liste, iniWert);
        return;
    }
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, auswahl == "all");
    if (auswahl == "all")
        return;
    std::string rest = auswahl;
    while (!rest.empty()) {
        const int index =
            BereichArgument("--select", TextVorOderGanz(",", rest), 0, liste.Count() - 1);
        liste.SetAktiv(index, true);
        rest = rest.find(',') == std::string::npos ? "" : TextNach(",", rest);
    }
}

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
    eingaben.Tarifbereich = zone ? BereichArgument("--zone", *zone, 0, TarifbereichAnzahl - 1) : 2;
    eingaben.AuslandBox = land.has_value();
    eingaben.Land = land ? LandArgument(daten.Laender, *land) : 0;
    eingaben.Tag = tag ? BereichArgument("--day", *tag, 0, 1) : 0;
    eingaben.Stunde = stunde ? BereichArgument("--hour", *stunde, 0, 23) : 0;
    eingaben.Dauer = dauer      ? DauerArgument(*dauer)
                     : sekunden ? BereichArgument("--seconds", *sekunden, 0, INT32_MAX)
                                : VorgabeDauer;
    eingaben.EchtzeitBox = echtzeit;
    if (echtzeit) {
        const TZeitpunkt jetzt = kontext.Uhr().Jetzt();
        eingaben.Stunde = jetzt.Stunde;
        eingaben.Tag = TagAusWochentag(jetzt.Wochentag());
    }
    const bool internet = !land && eingaben.Tarifbereich == TarifbereichInternet;
    TAnbieter& liste = internet ? static_cast<TAnbieter&>(daten.Internet)
                                : static_cast<TAnbieter&>(daten.Festnetz);
    AuswahlSetzen(
        liste, auswahl,
        kontext.Ini().ReadString(internet ? Einstellung::Internet : Einstellung::Festnetz));

    TParameter par;
    par.Ausland = land.has_value();
    par.Echtzeit = echtzeit;
    par.Taktung = taktung == "on";
    const TTabelle tabelle =
        TabelleBerechnen(eingaben, par, TarifbereichAnzahl - 1, daten, kontext.Uhr());
    for (const std::string& fehler : tabelle.Fehler)
        Ausgeben(kontext.Fehler, "brisomat-cli: " + fehler + "\n");
    if (tabelle.KeineInternetanbieter)
        Ausgeben(kontext.Fehler, std::string(MeldungKeineInternetanbieter) + "\n");
    for (const TTabellenZeile& zeile : tabelle.Zeilen)
        Ausgeben(kontext.Aus, zeile.Name + "\t" + zeile.Takt + "\t" + zeile.Kosten + "\n");
    return 0;
}

} // namespace brisomat::cli
