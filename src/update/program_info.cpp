/*
 * Forms the version and data date texts that the program information dialog shows.
 */
#include "update/program_info.hpp"

#include "data/version.hpp"

namespace brisomat {
namespace {

constexpr std::size_t DatumLaenge = 8;

// True for an empty text as well; the caller checks the length first.
bool NurZiffern(const std::string& text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::string VersionText() {
    return std::string("Version ") + ProgrammVersion + " Beta";
}

std::string DatenstandText(const std::string& datenstand) {
    if (datenstand.empty())
        return TextKeineTarifdaten;
    if (datenstand.size() != DatumLaenge || !NurZiffern(datenstand))
        return datenstand;
    // "20261201" is cut into "01", "12" and "2026" and becomes "01.12.2026".
    return datenstand.substr(6, 2) + "." + datenstand.substr(4, 2) + "." + datenstand.substr(0, 4);
}

} // namespace brisomat
