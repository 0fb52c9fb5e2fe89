// providers [--internet | --countries | --data-date]: what the provider data file holds.
#include "app/cli/commands.hpp"

#include <ostream>

namespace brisomat::cli {

// Prints one of four views of the loaded data: the data date, the countries, the internet
// providers or, without a switch, the fixed-network providers. The lists carry their zero-based
// position in the first column. Conflicting switches are refused before the data is requested.
int BefehlProviders(TKontext& kontext, TArgumente& argumente) {
    const bool internet = argumente.Schalter("--internet");
    const bool laender = argumente.Schalter("--countries");
    const bool datenstand = argumente.Schalter("--data-date");
    argumente.Fertig();
    // Each bool counts as 0 or 1, so two switches give 2 and are refused, while none gives 0 and
    // lists the fixed network.
    if (internet + laender + datenstand > 1)
        throw TAufrufFehler("choose one of --internet, --countries, --data-date");
    const TDatenbestand& daten = kontext.BrauchbareDaten();
    std::ostream& aus = kontext.Aus;
    if (datenstand) {
        Ausgeben(aus, daten.Festnetz.GetDatenstand() + "\n");
    } else if (laender) {
        for (std::size_t i = 0; i < daten.Laender.Laender.size(); ++i) {
            const TLand& land = daten.Laender.Laender[i];
            Ausgeben(aus, std::to_string(i) + "\t" + land.Vorwahl + "\t" + land.Zone + "\t" +
                              land.Name + "\n");
        }
    } else {
        const TAnbieter& liste = daten.Liste(internet);
        for (int i = 0; i < liste.Count(); ++i) {
            const TAnbieterDaten& d = liste.Eintrag(i);
            // Angaben is followed for internet entries only.
            const std::string spalte3 =
                internet ? d.Angaben->Einwahlnummer.str() : d.Netzvorwahl.str();
            Ausgeben(aus, std::to_string(i) + "\t" + (internet ? AnzeigeName(d) : d.Name.str()) +
                              "\t" + spalte3 + "\n");
        }
    }
    return 0;
}

} // namespace brisomat::cli
