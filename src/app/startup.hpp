// Where each file of the program lies: the data folder, the area-code file, the settings
// file, the phone book and the call log. The desktop program and brisomat-cli both ask
// here, so an installed program finds the same files whichever of the two runs.
#pragma once

#include "settings/ini_file.hpp"

#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* EinstellungsDateiName = "Kalvino.ini";
inline constexpr const char* AnrufprotokollDatei = "Anrufe.sqlite";
// Where an installed program's data lie, relative to the program's folder (bin/).
inline constexpr const char* InstallationsDatenOrdner = "../share/brisomat/";

// The folders that may hold the bundled data files, in the order they are searched:
// beside the program, then the install folder ../share/brisomat/ relative to it (without
// the "..", so it reads as a plain path). Each ends with a separator.
std::vector<std::string> DatenOrdnerListe(const std::string& programmOrdner);

// An installed program: its install folder holds "Anbieter.dat".
bool Installiert(const std::string& programmOrdner);

// An installed program keeps its settings in the user's configuration folder, even when
// its own folder is writable (root, a user-owned prefix). Otherwise next to the program
// file when that folder is writable (the build folder, an unpacked copy); else in the
// configuration folder. Both folders end with a separator.
std::string EinstellungsPfad(const std::string& programmOrdner,
                             const std::string& konfigurationsOrdner);

// The first folder of the data folder list that holds "Anbieter.dat"; the program folder
// when none does.
std::string BeigelegteDaten(const std::string& programmOrdner);

// [Verzeichnisse] Daten names the data directory when it holds "Anbieter.dat"; otherwise
// the bundled data count. A value naming a directory without it is cleared at once: the
// key never receives a folder of the program, which an update or a move would leave stale.
std::string DatenverzeichnisBestimmen(TIniDatei& ini, const std::string& programmOrdner);

// The folders searched for "Vorwahl.dat", in order, each empty or ending with a separator:
// the current folder, the data folder (beside "Anbieter.dat"), then the bundled data
// folders of DatenOrdnerListe.
std::vector<std::string> VorwahlOrdnerListe(const std::string& datenOrdner,
                                            const std::string& programmOrdner);
// The first "Vorwahl.dat" of that search; empty when there is none.
std::string VorwahlDateiSuchen(const std::string& datenOrdner, const std::string& programmOrdner);

// The phone book and the call log lie beside the settings file.
std::string AdressbuchPfad(const std::string& einstellungsPfad);
std::string AnrufprotokollPfad(const std::string& einstellungsPfad);

} // namespace brisomat
