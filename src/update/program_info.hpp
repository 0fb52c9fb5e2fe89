// The texts of the program information dialog.
#pragma once

#include <string>

namespace brisomat {

inline constexpr const char* ProgrammDatum = "30.04.2006";
inline constexpr const char* TextKeineTarifdaten = "Keine Tarifdaten";
// Where users write to; shown in a field they can copy from.
inline constexpr const char* Kontaktadresse = "kontakt@brisomat.example";

// "Version 1.00.20d Beta".
std::string VersionText();
// A data date yyyymmdd as dd.mm.yyyy; "Keine Tarifdaten" when no data are loaded; any
// other text as it stands.
std::string DatenstandText(const std::string& datenstand);

} // namespace brisomat
