// meter: the events the live meter announces during a call, in virtual time.
#include "app/cli/commands.hpp"
#include "app/cli/curve_options.hpp"
#include "curves/meter.hpp"
#include "ratetable/realtime.hpp"
#include "settings/options.hpp"

#include <ostream>

namespace brisomat::cli {

// Replays one call from a given start moment and prints the events the meter would raise, one
// tab-separated line each with second, kind, amount and text. The options are checked first, then
// the provider is looked up in the list that anfrage.Internet selects, and ZaehlerBerechnen works
// against a clock fixed at the start time.
int BefehlMeter(TKontext& kontext, TArgumente& argumente) {
    const auto anbieter = argumente.Wert("--provider");
    const auto start = argumente.Wert("--start");
    const auto tag = argumente.Wert("--day");
    const auto dauer = argumente.Wert("--duration");
    const auto sekunden = argumente.Wert("--seconds");
    const auto vorlauf = argumente.Wert("--lead");
    TZaehlerOptionen optionen;
    optionen.Blockwarnung = argumente.Schalter("--block-warning");
    TVerlaufsAnfrage anfrage = VerlaufsAnfrageArgument(kontext, argumente, false);
    argumente.Fertig();
    if (!anbieter)
        throw TAufrufFehler("--provider is missing");
    TZeitpunkt beginn;
    if (!start || !ZeitpunktLesen(*start, beginn))
        throw TAufrufFehler("--start needs \"YYYY-MM-DD HH:MM:SS\"");
    const int laenge = DauerOderSekunden(dauer, sekunden);
    // The limit itself is still accepted; only a longer call is refused.
    if (laenge > VerlaufHoechstSekunden)
        throw TAufrufFehler("a call of at most " + std::to_string(VerlaufHoechstSekunden) +
                            " seconds");
    if (vorlauf)
        optionen.Vorlauf =
            BereichArgument("--lead", *vorlauf, WarnvorlaufMindestens, WarnvorlaufHoechstens);
    // Without --day the day kind follows from the weekday of --start. A given --day changes only
    // anfrage.Tag, while the clock below keeps the date of --start.
    anfrage.Tag = tag ? BereichArgument("--day", *tag, TagWerktag, TagSonntag)
                      : TagAusWochentag(beginn.Wochentag());
    anfrage.Zeit = beginn.ZeitText();

    TDatenbestand& daten = kontext.BrauchbareDaten();
    const TAnbieterDaten& rec =
        daten.Liste(anfrage.Internet).Eintrag(AnbieterArgument(daten, anfrage.Internet, *anbieter));
    // The call's own day rules the Sunday table and midnight, whatever --now says.
    const TFesteUhr uhr(beginn);
    // The loop binds the member Ereignisse itself, so a result returned by value lives until the
    // loop ends.
    for (const TZaehlerEreignis& e :
         ZaehlerBerechnen(anfrage, rec, laenge, optionen, daten, uhr).Ereignisse)
        Ausgeben(kontext.Aus, std::to_string(e.Sekunde) + "\t" + ZaehlerArtName(e.Art) + "\t" +
                                  MikroText(e.Mikro) + "\t" + e.Text + "\n");
    return 0;
}

} // namespace brisomat::cli
