// The provider data file from its three streams: the input holds the "Anbieter", "Internet"
// and "Laender" streams separated by 0x1E; they are packed, scrambled and written as the
// program finds them, then loaded with its line parsers (patch sections, dated
// alternatives, internet records, the country table).
#include "container/container_writer.hpp"
#include "container/scrambler.hpp"
#include "data/loader.hpp"
#include "memory_file.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr char StreamTrenner = '\x1E';

std::vector<brisomat::TStreamEintrag> Streams(const std::string& eingabe) {
    const char* namen[] = {brisomat::StreamFestnetz, brisomat::StreamInternet,
                           brisomat::StreamLaender};
    std::vector<brisomat::TStreamEintrag> streams;
    std::size_t anfang = 0;
    for (const char* name : namen) {
        const std::size_t ende = std::min(eingabe.find(StreamTrenner, anfang), eingabe.size());
        streams.push_back({name, eingabe.substr(anfang, ende - anfang)});
        anfang = std::min(ende + 1, eingabe.size());
    }
    return streams;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory and without the program's atomic replacement: the file is only this run's,
    // and syncing it to disk would take most of the time.
    static const brisomat::fuzz::TSpeicherDatei speicher("fuzz_datenbestand");
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    std::string datei = brisomat::ContainerSchreiben(Streams(eingabe), false, "");
    brisomat::ScrambleBuffer(datei, brisomat::StartschluesselAnbieter);
    speicher.Schreiben(datei);
    // Mid-December: dated alternatives and patch sections fall on either side of it.
    const brisomat::TFesteUhr uhr(brisomat::TZeitpunkt{2026, 12, 16, 12, 0, 0});
    const brisomat::TDatenbestand bestand = brisomat::DatenbestandLaden(speicher.Pfad(), uhr);
    // Every internet record takes lines of its own, so no list outgrows its stream.
    if (static_cast<std::size_t>(bestand.Internet.Count()) > size + 1)
        __builtin_trap();
    return 0;
}
