// The settings file reader on any bytes: never a crash, and what it writes reads back to
// the same text, with a value written through it read back unchanged.
#include "data/files.hpp"
#include "settings/ini_file.hpp"

#include <cstdint>
#include <string>
#include <unistd.h>

namespace {

// One file per fuzzing process; the reader takes a path.
const std::string& Pfad() {
    static const std::string pfad = "/tmp/brisomat-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    return pfad;
}

std::string Einmal(const std::string& text) {
    if (!brisomat::DateiErsetzen(Pfad(), text))
        __builtin_trap();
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
