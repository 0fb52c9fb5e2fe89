/*
 * Finds a provider by name, falling back to its network prefix or dial-in number, and prices a
 * single request on its record with the cost routine that fits.
 */
#include "checks/call_price.hpp"

#include "tariff/call_cost.hpp"

namespace brisomat {

int AnbieterSuchen(const TDatenbestand& daten, bool internet, const std::string& name) {
    const int i = daten.AnbieterIndex(internet, name);
    if (i >= 0)
        return i;
    // Reached only when no name matched; of several providers sharing the number, the first in
    // list order is returned.
    const TAnbieter& liste = daten.Liste(internet);
    for (int j = 0; j < liste.Count(); ++j) {
        const TAnbieterDaten& d = liste.Eintrag(j);
        if ((internet ? d.Angaben->Einwahlnummer.view() : d.Netzvorwahl.view()) == name)
            return j;
    }
    return -1;
}

double EinzelKosten(const TDatenbestand& daten, const TAnbieterDaten& rec,
                    const TEinzelAnfrage& anfrage, const IUhr& uhr) {
    TParameter par;
    par.Tag = anfrage.Tag;
    par.Dauer = anfrage.Dauer;
    par.Tarifindex = anfrage.Internet    ? 0
                     : anfrage.Land >= 0 ? TarifindexFern
                                         : TarifindexAusBereich(anfrage.Tarifbereich);
    // Tested before Stundenweise, which therefore has no effect on a foreign call.
    if (anfrage.Land >= 0) {
        par.Land = anfrage.Land;
        TAnbieterDaten kopie = AuslandKopie(rec);
        return KostenAusland(anfrage.Zeit, kopie, par, daten.Laender, daten.Festnetz.Count(), uhr);
    }
    if (anfrage.Stundenweise) {
        par.Stunde = StundeAusZeit(anfrage.Zeit);
        return KostenStunde(rec, par);
    }
    return KostenInland(anfrage.Zeit, par, rec, uhr);
}

} // namespace brisomat
