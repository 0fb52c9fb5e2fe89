// The data maintainers' tools: pack and unpack provider data files, the file scrambler and
// the lh5 payload codec.
#include "app/cli/commands.hpp"

#include "checks/check_file.hpp"
#include "container/container_writer.hpp"
#include "container/lzh.hpp"
#include "container/scrambler.hpp"
#include "container/zbstreams.hpp"
#include "data/codepage.hpp"
#include "data/files.hpp"
#include "data/scrambled_file.hpp"

#include <fstream>
#include <ostream>

namespace brisomat::cli {

namespace {

// Whole files in large reads: the payloads a maintainer packs may be many megabytes.
std::string Einlesen(const std::string& pfad) {
    if (IstOrdner(pfad))
        throw TArbeitsFehler("\"" + PfadText(pfad) + "\" is a directory, not a file.");
    std::ifstream in(pfad, std::ios::binary);
    if (!in)
        throw TArbeitsFehler("Cannot open file \"" + PfadText(pfad) + "\".");
    std::string inhalt = StreamLesen(in);
    if (in.bad())
        throw TArbeitsFehler("Cannot read file \"" + PfadText(pfad) + "\".");
    return inhalt;
}

// The output the user named: a device or FIFO is written straight through, a file replaced
// whole, and on any failure the old file stays.
void Schreiben(const std::string& pfad, const TErzeuger& erzeuger) {
    std::string grund;
    if (!AusgabeSchreiben(pfad, erzeuger, grund))
        throw TArbeitsFehler("Cannot create file \"" + PfadText(pfad) + "\": " + PfadText(grund));
}

void Schreiben(const std::string& pfad, const std::string& inhalt) {
    Schreiben(pfad, [&](const TSchreiber& schreiben) { schreiben(inhalt); });
}

// Exactly the two positional arguments IN OUT.
std::pair<std::string, std::string> EinAus(TArgumente& argumente) {
    const std::vector<std::string> pfade = argumente.Positionen();
    if (pfade.size() != 2)
        throw TAufrufFehler("needs IN OUT");
    return {pfade[0], pfade[1]};
}

// NAME=PATH: the stream name (a Windows-1252 text in the container) and the file's bytes.
TStreamEintrag StreamAusArgument(const std::string& argument) {
    const std::size_t gleich = argument.find('=');
    if (gleich == std::string::npos || gleich == 0)
        throw TAufrufFehler("expected NAME=PATH, not '" + argument + "'");
    return {Utf8ToCp1252(argument.substr(0, gleich)), Einlesen(argument.substr(gleich + 1))};
}

std::uint16_t StartschluesselArgument(TArgumente& argumente) {
    const std::optional<std::string> art = argumente.Wert("--key");
    if (art == "provider")
        return StartschluesselAnbieter;
    if (art == "areacode")
        return StartschluesselVorwahl;
    throw TAufrufFehler("--key needs provider or areacode");
}

// The file as it will be written, read back: the checks run on exactly these bytes.
bool GepacktePruefen(TKontext& kontext, const std::string& datei, const std::string& schluessel) {
    TZbStreams daten;
    daten.Key = schluessel;
    daten.LoadFromBytes(datei);
    if (!daten.Enthaelt(StreamPruefungen))
        throw TArbeitsFehler("no checks");
    std::string pruefText;
    daten.GetStream(StreamPruefungen, pruefText);
    return PruefungenBestehen(kontext, pruefText, daten);
}

} // namespace

int BefehlPack(TKontext& kontext, TArgumente& argumente) {
    const std::optional<std::string> ziel = argumente.Wert("-o");
    const bool gespeichert = argumente.Schalter("--stored");
    const std::string schluessel = Utf8ToCp1252(argumente.Wert("--encrypt").value_or(""));
    const std::optional<std::string> pruefungen = argumente.Wert("--checks");
    const bool pruefen = argumente.Schalter("--verify");
    const std::vector<std::string> paare = argumente.Positionen();
    if (!ziel || paare.empty())
        throw TAufrufFehler("pack needs -o FILE and at least one NAME=PATH");
    std::vector<TStreamEintrag> streams;
    for (const std::string& paar : paare)
        streams.push_back(StreamAusArgument(paar));
    if (pruefungen) {
        for (const TStreamEintrag& stream : streams)
            if (GleichOhneFall(stream.Name, StreamPruefungen))
                throw TAufrufFehler("--checks and a stream named Pruefungen: give only one");
        streams.push_back({StreamPruefungen, Einlesen(*pruefungen)});
    }
    std::string datei = ContainerSchreiben(streams, !gespeichert, schluessel);
    if (pruefen && !GepacktePruefen(kontext, datei, schluessel))
        return 1;
    ScrambleBuffer(datei, StartschluesselAnbieter);
    Schreiben(*ziel, datei);
    return 0;
}

int BefehlUnpack(TKontext& kontext, TArgumente& argumente) {
    const std::optional<std::string> stream = argumente.Wert("--stream");
    const std::optional<std::string> schluessel = argumente.Wert("--key");
    const std::vector<std::string> pfade = argumente.Positionen();
    if (pfade.size() != 1)
        throw TAufrufFehler("unpack needs FILE");
    std::string datei = Einlesen(pfade[0]);
    UnscrambleBuffer(datei, StartschluesselAnbieter);
    if (datei.size() >= MarkenLaenge && datei[1] == MarkeVerschluesselt && !schluessel)
        throw TAufrufFehler("the file is encrypted: give its key with --key KEY");
    TZbStreams container;
    container.Key = Utf8ToCp1252(schluessel.value_or(""));
    container.LoadFromBytes(datei);
    if (!stream) {
        for (const TStreamGroesse& s : container.Verzeichnis())
            Ausgeben(kontext.Aus, s.Name + "\t" + std::to_string(s.Groesse) + "\n");
        return 0;
    }
    const std::string name = Utf8ToCp1252(*stream);
    if (!container.Enthaelt(name))
        throw TArbeitsFehler("no stream named '" + name + "'");
    std::string daten;
    container.GetStream(name, daten);
    kontext.Aus.write(daten.data(), static_cast<std::streamsize>(daten.size()));
    return 0;
}

// The input is read whole before the output is touched, so IN and OUT may be one file and
// a missing input leaves the output as it was.
int BefehlScramble(TKontext&, TArgumente& argumente) {
    const std::uint16_t startschluessel = StartschluesselArgument(argumente);
    const auto [ein, aus] = EinAus(argumente);
    std::string bytes = Einlesen(ein);
    ScrambleBuffer(bytes, startschluessel);
    Schreiben(aus, bytes);
    return 0;
}

int BefehlUnscramble(TKontext&, TArgumente& argumente) {
    const std::uint16_t startschluessel = StartschluesselArgument(argumente);
    const auto [ein, aus] = EinAus(argumente);
    std::string bytes = Einlesen(ein);
    UnscrambleBuffer(bytes, startschluessel);
    Schreiben(aus, bytes);
    return 0;
}

int BefehlLzhEncode(TKontext&, TArgumente& argumente) {
    const auto [ein, aus] = EinAus(argumente);
    Schreiben(aus, LZHEncode(Einlesen(ein)));
    return 0;
}

// The expanded bytes are written piece by piece as they are ready, whatever size the
// payload declares; OUT "-" is standard output.
int BefehlLzhDecode(TKontext& kontext, TArgumente& argumente) {
    const auto [ein, aus] = EinAus(argumente);
    const std::string komprimat = Einlesen(ein);
    if (aus == "-") {
        LZHDecode(komprimat, [&](std::string_view stueck) {
            kontext.Aus.write(stueck.data(), static_cast<std::streamsize>(stueck.size()));
        });
        return 0;
    }
    Schreiben(aus, [&](const TSchreiber& schreiben) { LZHDecode(komprimat, schreiben); });
    return 0;
}

} // namespace brisomat::cli
