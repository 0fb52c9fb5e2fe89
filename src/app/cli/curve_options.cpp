/*
 * Turns the options shared by the cost-curve commands into a request, a longest call and a list of
 * provider indexes. The request comes first: its Internet flag decides which provider list
 * AuswahlIndizes and Namen work on. Options that contradict each other are thrown as
 * TAufrufFehler, which main answers with usage text and status 2.
 */
#include "app/cli/curve_options.hpp"

#include "curves/chart_model.hpp"

namespace brisomat::cli {

TVerlaufsAnfrage VerlaufsAnfrageArgument(TKontext& kontext, TArgumente& argumente, bool mitZeit) {
    const bool internet = argumente.Schalter("--internet");
    const auto zone = argumente.Wert("--zone");
    const auto land = argumente.Wert("--country");
    const auto tag = argumente.Wert("--day");
    // Without mitZeit the option stays unread and Zeit keeps its default.
    const auto zeit = mitZeit ? argumente.Wert("--time") : std::nullopt;
    // Internet providers have the internet zone only; it may be left out.
    if (zone.has_value() == land.has_value() && !(internet && !zone && !land))
        throw TAufrufFehler("give --zone or --country");
    // The check above lets this pair through, since exactly one of zone and country is given.
    if (land && internet)
        throw TAufrufFehler("--country does not go with --internet");
    TVerlaufsAnfrage anfrage;
    anfrage.Internet = internet;
    anfrage.Tag = tag ? BereichArgument("--day", *tag, TagWerktag, TagSonntag) : TagWerktag;
    anfrage.Tarifbereich =
        zone ? BereichArgument("--zone", *zone, 0, TarifbereichAnzahl - 1) : TarifbereichInternet;
    // Reached only when --internet came with an explicit other zone.
    if (internet && anfrage.Tarifbereich != TarifbereichInternet)
        throw TAufrufFehler("--internet goes with --zone " + std::to_string(TarifbereichInternet));
    if (zeit)
        anfrage.Zeit = ZeitArgument(*zeit);
    // Loaded data are asked for only when a country must be looked up.
    if (land)
        anfrage.Land = LandArgument(kontext.BrauchbareDaten().Laender, *land);
    return anfrage;
}

int MaxArgument(TArgumente& argumente) {
    const auto max = argumente.Wert("--max");
    return max ? BereichArgument("--max", *max, 1, VerlaufHoechstSekunden) : VerlaufVorgabeSekunden;
}

std::vector<int> AuswahlIndizes(TKontext& kontext, const TVerlaufsAnfrage& anfrage,
                                const std::string& auswahl) {
    if (auswahl == "ini" && !kontext.IniGegeben())
        throw TAufrufFehler("--select ini needs --ini FILE before the command");
    // Taken by reference: the selection acts on the loaded list itself, and the loop reads it back
    // from the active flags.
    TAnbieter& liste = kontext.BrauchbareDaten().Liste(anfrage.Internet);
    AuswahlArgument(liste, anfrage.Internet, auswahl, kontext.Ini());
    std::vector<int> indizes;
    for (int i = 0; i < liste.Count(); ++i)
        if (liste.IsAktiv(i))
            indizes.push_back(i);
    return indizes;
}

std::string Namen(const TDatenbestand& daten, const TVerlaufsAnfrage& anfrage,
                  const std::vector<int>& anbieter) {
    std::string namen;
    // The indexes must come from the list that anfrage.Internet picks.
    for (int i : anbieter)
        namen +=
            (namen.empty() ? "" : ", ") + AnbieterName(daten.Liste(anfrage.Internet).Eintrag(i));
    return namen;
}

void FehlerMelden(TKontext& kontext, const std::vector<std::string>& fehler) {
    for (const std::string& f : fehler)
        Ausgeben(kontext.Fehler, "brisomat-cli: " + f + "\n");
}

} // namespace brisomat::cli
