// The rules of the start and shutdown sequences that do not depend on the window:
// where the files are, which data directory counts, and how the user's settings read.
#pragma once

#include "data/model.hpp"
#include "settings/ini_file.hpp"

#include <string>

namespace brisomat {

inline constexpr const char* EinstellungsDateiName = "Kalvino.ini";

// Next to the program file when that folder is writable (a portable install); otherwise
// in the user's configuration folder. Both folders end with a separator.
std::string EinstellungsPfad(const std::string& programmOrdner,
                             const std::string& konfigurationsOrdner);

// [Verzeichnisse] Daten names the data directory when it holds "Anbieter.dat"; a value
// naming a directory without it is reset to the program directory at once.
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
