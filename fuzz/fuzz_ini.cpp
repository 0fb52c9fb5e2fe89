// The settings file reader on any bytes: never a crash, and what it writes reads back to
// the same text, with a value written through it read back unchanged.
#include "memory_file.hpp"
#include "settings/ini_file.hpp"

#include <cstdint>
#include <string>

namespace {

// One file in memory per fuzzing process; the reader takes a path.
const brisomat::fuzz::TSpeicherDatei& Datei() {
    static const brisomat::fuzz::TSpeicherDatei datei("fuzz_ini");
    return datei;
}

// Written plainly: the reader is what is fuzzed, and a synced save per run would be slow.
std::string Einmal(const std::string& text) {
    Datei().Schreiben(text);
    return brisomat::TIniDatei(Datei().Pfad()).Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string erster = Einmal(text);
    if (Einmal(erster) != erster)
        __builtin_trap();
    brisomat::TIniDatei ini(Datei().Pfad());
    ini.WriteString("LCR", "Vorwahl", "089");
    if (ini.ReadString("LCR", "Vorwahl", "") != "089")
        __builtin_trap();
    return 0;
}
