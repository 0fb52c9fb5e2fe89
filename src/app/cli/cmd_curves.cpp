// charges, breakeven, hours: the cost over the call's length and by the time of day.
#include "app/cli/commands.hpp"
#include "app/cli/curve_options.hpp"
#include "curves/break_even.hpp"
#include "curves/chart_model.hpp"
#include "curves/hourly_cost.hpp"

#include <ostream>

namespace brisomat::cli {

// Prints cost curves as tab-separated lines: one provider's charges over the call's length, the
// cheapest providers per range of lengths, and the costs by time of day. Each command takes its
// options and closes them with Fertig before it computes. The last two work on a selection of
// providers and report those that failed before printing the rest. Their results name providers by
// position within the computed set, which has to be translated back into list indices.
int BefehlCharges(TKontext& kontext, TArgumente& argumente) {
    const auto anbieter = argumente.Wert("--provider");
    if (!anbieter)
        throw TAufrufFehler("--provider is missing");
    const TVerlaufsAnfrage anfrage = VerlaufsAnfrageArgument(kontext, argumente, true);
    const int max = MaxArgument(argumente);
    argumente.Fertig();
    TDatenbestand& daten = kontext.BrauchbareDaten();
    const TAnbieterDaten& rec =
        daten.Liste(anfrage.Internet).Eintrag(AnbieterArgument(daten, anfrage.Internet, *anbieter));
    for (const TGebuehrenpunkt& punkt :
         Gebuehrenpunkte(KostenJeSekunde(anfrage, rec, max, daten, kontext.Uhr())))
        Ausgeben(kontext.Aus,
                 std::to_string(punkt.Sekunden) + "\t" + MikroText(punkt.Mikro) + "\n");
    return 0;
}

// Prints one line per zone: its Von, its Bis and the names of the providers that are cheapest
// there.
int BefehlBreakeven(TKontext& kontext, TArgumente& argumente) {
    const TVerlaufsAnfrage anfrage = VerlaufsAnfrageArgument(kontext, argumente, true);
    const int max = MaxArgument(argumente);
    const std::string auswahl = argumente.Wert("--select").value_or("all");
    argumente.Fertig();
    const std::vector<int> indizes = AuswahlIndizes(kontext, anfrage, auswahl);
    TDatenbestand& daten = kontext.BrauchbareDaten();
    const TVerlaufsAuswahl verlaeufe =
        VerlaeufeBerechnen(anfrage, indizes, max, daten, kontext.Uhr());
    FehlerMelden(kontext, verlaeufe.Fehler);
    for (const TGewinnzone& zone : Gewinnzonen(verlaeufe.Verlaeufe)) {
        // Guenstigste holds positions among the computed curves, not indices of the provider list.
        // If the curve at position 0 belongs to provider 7, Namen must be given 7.
        std::vector<int> namen;
        for (int p : zone.Guenstigste)
            namen.push_back(verlaeufe.Anbieter[static_cast<std::size_t>(p)]);
        Ausgeben(kontext.Aus, std::to_string(zone.Von) + "\t" + std::to_string(zone.Bis) + "\t" +
                                  Namen(daten, anfrage, namen) + "\n");
    }
    return 0;
}

// With --all each time of day gets one line per computed provider; otherwise it gets one line with
// the cheapest providers and their cost.
int BefehlHours(TKontext& kontext, TArgumente& argumente) {
    const TVerlaufsAnfrage anfrage = VerlaufsAnfrageArgument(kontext, argumente, false);
    const auto dauer = argumente.Wert("--duration");
    const auto sekunden = argumente.Wert("--seconds");
    const std::string schritt = argumente.Wert("--step").value_or("60");
    const std::string auswahl = argumente.Wert("--select").value_or("all");
    const bool alle = argumente.Schalter("--all");
    argumente.Fertig();
    const int laenge = DauerOderSekunden(dauer, sekunden);
    // The step is compared as text, so "060" is refused although it is the same number.
    if (schritt != "60" && schritt != "15")
        throw TAufrufFehler("--step takes 60 or 15");
    const std::vector<int> indizes = AuswahlIndizes(kontext, anfrage, auswahl);
    TDatenbestand& daten = kontext.BrauchbareDaten();
    const TUhrzeitVerlauf verlauf = KostenNachUhrzeit(
        anfrage, indizes, laenge, schritt == "15" ? SchrittViertelstunde : SchrittStunde, daten,
        kontext.Uhr());
    FehlerMelden(kontext, verlauf.Fehler);
    const TAnbieter& liste = daten.Liste(anfrage.Internet);
    for (const TUhrzeitKosten& zeit : verlauf.Zeiten) {
        const std::string beginn = UhrzeitText(zeit.Minute) + "\t";
        if (alle) {
            // Mikro runs parallel to verlauf.Anbieter: entry p of both belongs to the same
            // provider.
            for (std::size_t p = 0; p < zeit.Mikro.size(); ++p)
                Ausgeben(kontext.Aus, beginn + AnbieterName(liste.Eintrag(verlauf.Anbieter[p])) +
                                          "\t" + MikroText(zeit.Mikro[p]) + "\n");
            continue;
        }
        // A time without a cheapest provider gets no line. The test also keeps front() below from
        // being called on an empty list.
        if (zeit.Guenstigste.empty())
            continue;
        std::vector<int> namen;
        for (int p : zeit.Guenstigste)
            namen.push_back(verlauf.Anbieter[static_cast<std::size_t>(p)]);
        // The amount is that of the first cheapest provider and stands for all the names on the
        // line.
        Ausgeben(kontext.Aus,
                 beginn + Namen(daten, anfrage, namen) + "\t" +
                     MikroText(zeit.Mikro[static_cast<std::size_t>(zeit.Guenstigste.front())]) +
                     "\n");
    }
    return 0;
}

} // namespace brisomat::cli
