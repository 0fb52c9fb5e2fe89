// The settings file reader on any bytes: never a crash, and what it writes reads back to
// the same text, with a value written through it read back unchanged.
#include "settings/ini_file.hpp"

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One file per fuzzing process; the reader takes a path.
const std::string& Pfad() {
    static const std::string pfad = "/tmp/brisomat-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    return pfad;
}

// Written plainly: the reader is what is fuzzed, and a synced save per run would be slow.
std::string Einmal(const std::string& text) {
    std::ofstream(Pfad(), std::ios::binary | std::ios::trunc) << text;
    return brisomat::TIniDatei(Pfad()).Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string erster = Einmal(text);
    if (Einmal(erster) != erster)
        __builtin_trap();
    brisomat::TIniDatei ini(Pfad());
    ini.WriteString("LCR", "Vorwahl", "089");
    if (ini.ReadString("LCR", "Vorwahl", "") != "089")
        __builtin_trap();
    return 0;
}
