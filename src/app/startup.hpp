// The rules of the start and shutdown sequences that do not depend on the window:
// where the files are, which data directory counts, and how the user's settings read.
#pragma once

#include "data/model.hpp"
#include "settings/ini_file.hpp"

#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* EinstellungsDateiName = "Kalvino.ini";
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

// [Option] Festnetz / Internet: one "1"/"0" per provider in list order. "ERROR" (the key
// is missing) changes nothing; positions past the end of the text count as "0".
void AuswahlAnwenden(TAnbieter& liste, const std::string& wert);
std::string AuswahlText(const TAnbieter& liste);

// The presets and options read at the end of the start sequence; their defaults are
// those of the settings key table.
struct TVoreinstellungen {
    int DauerStd, DauerMin, DauerSek;
    int Tarifbereich, Ausland;
    bool Farbig, Taktung, Digitaluhr, Wahlhilfe, Automatisch;
    std::string Prefix;
    bool Fenstergroesse, Update;
    int FensterWidth, FensterHeight;
};
TVoreinstellungen VoreinstellungenLesen(const TIniDatei& ini);

} // namespace brisomat
