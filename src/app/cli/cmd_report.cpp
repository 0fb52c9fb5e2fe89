// report: an evaluation report written as the evaluation dialog writes it.
#include "app/cli/commands.hpp"
#include "data/codepage.hpp"
#include "data/text.hpp"
#include "data/version.hpp"
#include "report/evaluation.hpp"
#include "report/report_formats.hpp"
#include "settings/settings_keys.hpp"

#include <ostream>

namespace brisomat::cli {
namespace {

// Builds an evaluation report from command-line options and saves it to the file given with -o.
// Small helpers turn the words for blocks, period and format into option values and throw
// TAufrufFehler on an unknown word. BefehlReport then fills the options, applies the provider
// selection, lets AuswertungErstellen compute the list, and passes it through AuswertungSchreiben
// to AuswertungSpeichern.
constexpr const char* VorgabeDauer = "0:10:1";
constexpr int AnzahlHoechstens = 99; // the dialog's count field holds two digits

// "ort,nah,fern,mobil,internet" in any selection and order.
void BloeckeSetzen(TAuswertungsOptionen& o, const std::string& liste) {
    std::string rest = liste;
    // Each pass takes one name off the front: "ort,mobil" gives "ort" and leaves "mobil", which
    // has no comma, so rest becomes empty and the loop ends. Flags are only ever switched on, so a
    // repeated name changes nothing, and an empty list sets no block.
    while (!rest.empty()) {
        const std::string name = TextVorOderGanz(",", rest);
        rest = rest.find(',') == std::string::npos ? "" : TextNach(",", rest);
        if (name == "ort")
            o.Ortsgespraech = true;
        else if (name == "nah")
            o.Nahbereich = true;
        else if (name == "fern")
            o.Ferngespraech = true;
        else if (name == "mobil")
            o.Mobilfunk = true;
        else if (name == "internet")
            o.Internet = true;
        else
            throw TAufrufFehler("--blocks takes ort, nah, fern, mobil and internet, not '" +
                                name + "'");
    }
}

TZeitraum ZeitraumArgument(const std::string& text) {
    if (text == "jetzt")
        return TZeitraum::Jetzt;
    if (text == "mofr")
        return TZeitraum::MontagFreitag;
    if (text == "we")
        return TZeitraum::Wochenende;
    if (text == "woche")
        return TZeitraum::GanzeWoche;
    throw TAufrufFehler("--period takes jetzt, mofr, we or woche, not '" + text + "'");
}

std::string FormatArgument(const std::string& text) {
    // The comparison is by content and exact, so lower-case spellings are refused.
    for (const char* format :
         {FormatTxtStandard, FormatTxtKurz, FormatHtmlStandard, FormatHtmlUebersicht})
        if (text == format)
            return text;
    throw TAufrufFehler("--format takes TXT01, TXT02, HTML01 or HTML02, not '" + text + "'");
}

} // namespace

int BefehlReport(TKontext& kontext, TArgumente& argumente) {
    const auto format = argumente.Wert("--format");
    const auto bloecke = argumente.Wert("--blocks");
    const auto land = argumente.Wert("--country");
    const std::string zeitraum = argumente.Wert("--period").value_or("jetzt");
    const std::string anzahl = argumente.Wert("--count").value_or("5");
    const std::string dauer = argumente.Wert("--duration").value_or(VorgabeDauer);
    const auto tag = argumente.Wert("--day");
    const std::string auswahl = argumente.Wert("--select").value_or("all");
    const auto datei = argumente.Wert("-o");
    argumente.Fertig();
    if (!format)
        throw TAufrufFehler("report needs --format");
    if (!datei)
        throw TAufrufFehler("report needs -o FILE");

    TAuswertungsOptionen optionen;
    const std::string formatName = FormatArgument(*format);
    if (bloecke)
        BloeckeSetzen(optionen, *bloecke);
    optionen.Zeitraum = ZeitraumArgument(zeitraum);
    // The count field's rules without a rate table to compare with: 0 becomes 1.
    optionen.Anzahl = std::to_string(BereichArgument("--count", anzahl, 0, AnzahlHoechstens));
    // A count of 0 has to pass the range check above to be raised here, whereas 100 is already
    // refused there.
    optionen.Anzahl = AnzahlPruefen(optionen.Anzahl, AnzahlHoechstens);
    const int sekunden = DauerArgument(dauer);
    TParameter par;
    // Only 0 and 1 are taken here, a narrower choice than the day range of the meter command.
    par.Tag = tag ? BereichArgument("--day", *tag, 0, 1) : TagWerktag;
    par.Tarifindex = TarifindexFern; // the main window's zone at start

    TDatenbestand& daten = kontext.BrauchbareDaten();
    if (land) {
        optionen.Ausland = true;
        optionen.Land = LandArgument(daten.Laender, *land);
        optionen.Landname = daten.Laender.Laender[static_cast<std::size_t>(optionen.Land)].Name;
    }
    // The selection must be applied before quelle hands daten.Festnetz to AuswertungErstellen.
    AuswahlArgument(daten.Festnetz, false, auswahl, kontext.Ini());
    optionen.Dauer = sekunden;
    // A zero duration is replaced and the user told on the error stream; a negative one ends the
    // command. Both cases are settled before anything is computed.
    if (sekunden == 0) {
        optionen.Dauer = ErsatzDauer;
        Ausgeben(kontext.Fehler, std::string(MeldungDauerErhoeht) + "\n");
    } else if (sekunden < 0) {
        throw TAufrufFehler("--duration must not be negative");
    }

    const TAuswertungsDaten quelle{daten.Festnetz, daten.Laender, kontext.Uhr()};
    const TAuswertungsliste liste = AuswertungErstellen(quelle, par, optionen);
    // The value comes from optionen and not from sekunden, so that an entered 0 reaches the writer
    // as the replacement duration.
    par.Dauer = optionen.Dauer;
    const TBerichtsangaben angaben{
        ProgrammVersion, daten.Festnetz.GetDatenstand(),
        {kontext.Ini().ReadString(Einstellung::Homepage),
         kontext.Ini().ReadString(Einstellung::Herausgeberhinweis)}};
    const auto zeilen = AuswertungSchreiben(liste, par, formatName, angaben);
    std::string grund;
    // AuswertungSpeichern reports failure through its result and puts the cause in grund, which
    // becomes part of the error message.
    if (!AuswertungSpeichern(*datei, *zeilen, grund))
        throw TArbeitsFehler(MeldungNichtGeschrieben(Utf8ToCp1252(*datei), grund));
    return 0;
}

} // namespace brisomat::cli
