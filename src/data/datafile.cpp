/*
 * Loads the provider data file into memory: reads the bytes, unscrambles them, opens them as a
 * container and turns three of its streams into the landline, internet and country lists. A
 * missing, unreadable or damaged file is reported as text in Fehler, with the lists left unfilled.
 */
#include "container/scrambler.hpp"
#include "container/zbstreams.hpp"
#include "data/files.hpp"
#include "data/loader.hpp"

namespace brisomat {
namespace {

// One stream's lines; a stream the container lacks gives none.
std::vector<std::string> StreamZeilenLaden(const TZbStreams& container, const char* name) {
    std::string stream;
    container.GetStream(name, stream);
    return ZeilenTeilen(stream);
}

} // namespace

TDatenbestand DatenbestandLaden(const std::string& dateiPfad, const IUhr& uhr) {
    TDatenbestand bestand;
    // Checked first because DateiLesen gives nothing for a folder, which would then be reported as
    // not existing.
    if (IstOrdner(dateiPfad)) {
        bestand.Fehler = "is a directory";
        return bestand;
    }
    std::optional<std::string> bytes = DateiLesen(dateiPfad);
    if (!bytes) {
        bestand.Fehler = DateiExistiert(dateiPfad) ? "cannot be read" : "does not exist";
        return bestand;
    }
    // Unscrambled in memory: the file on disk is never rewritten.
    UnscrambleBuffer(*bytes, StartschluesselAnbieter);
    TZbStreams container;
    container.GroesseMax = ProviderDatenMax;
    try {
        container.LoadFromBytes(*bytes);
    } catch (const ECorruptFile& e) {
        // Only ECorruptFile becomes a message; other exceptions reach the caller.
        bestand.Fehler = std::string("is damaged (") + e.what() + ")";
        return bestand;
    }
    // Read once, so both date-dependent lists use the same day even if midnight passes while
    // loading.
    const std::string heute = uhr.Jetzt().DatumText();
    bestand.Festnetz =
        FestnetzAnbieterAusZeilen(StreamZeilenLaden(container, StreamFestnetz), heute);
    bestand.Internet = InternetAnbieterAusZeilen(StreamZeilenLaden(container, StreamInternet));
    bestand.Laender = LaenderAusZeilen(StreamZeilenLaden(container, StreamLaender), heute);
    return bestand;
}

} // namespace brisomat
