// verify [FILE]: the expected-cost checks of FILE, or of the data file's own stream
// "Pruefungen", run against the loaded data. pack --verify runs them through the same
// report before it writes.
#include "app/cli/commands.hpp"
#include "checks/check_file.hpp"
#include "checks/check_runner.hpp"
#include "container/zbstreams.hpp"
#include "data/files.hpp"

#include <ostream>

namespace brisomat::cli {

namespace {

std::string PruefDateiLesen(const std::string& pfad) {
    if (IstOrdner(pfad))
        throw TArbeitsFehler("\"" + PfadText(pfad) + "\" is a directory, not a file.");
    const std::optional<std::string> text = DateiLesen(pfad);
    if (!text)
        throw TArbeitsFehler("Cannot read file \"" + PfadText(pfad) + "\".");
    return *text;
}

} // namespace

bool PruefungenBestehen(TKontext& kontext, const std::string& pruefText, const TZbStreams& daten) {
    const TPruefBericht bericht = Pruefen(pruefText, daten, kontext.Uhr());
    // A file of comments only proves nothing; it must not pass for checked data.
    if (bericht.Anzahl == 0)
        throw TArbeitsFehler("no checks");
    for (const std::string& fehler : bericht.Formfehler)
        Ausgeben(kontext.Fehler, fehler + "\n");
    for (const std::string& zeile : bericht.Fehlschlaege)
        Ausgeben(kontext.Aus, zeile + "\n");
    Ausgeben(kontext.Aus, bericht.Zusammenfassung() + "\n");
    return bericht.Bestanden();
}

int BefehlVerify(TKontext& kontext, TArgumente& argumente) {
    const std::vector<std::string> dateien = argumente.Positionen();
    if (dateien.size() > 1)
        throw TAufrufFehler("verify takes at most one FILE");
    kontext.BrauchbareDaten();
    TZbStreams daten;
    std::string fehler;
    if (!DatenContainerLaden(kontext.DatenPfad(), daten, fehler))
        throw TArbeitsFehler(PfadText(kontext.DatenPfad()) + ": " + fehler);
    std::string pruefText;
    if (!dateien.empty())
        pruefText = PruefDateiLesen(dateien[0]);
    else if (daten.Enthaelt(StreamPruefungen))
        daten.GetStream(StreamPruefungen, pruefText);
    else
        throw TArbeitsFehler("no checks");
    return PruefungenBestehen(kontext, pruefText, daten) ? 0 : 1;
}

} // namespace brisomat::cli
