// The values of the settings dialog's "Optionen" tab and their keys in the settings file.
// Every key comes from the key table; a missing key gives the dialog's default there.
#pragma once

#include "data/model.hpp"
#include "dialing/dial_string.hpp"
#include "settings/ini_file.hpp"

#include <string>

namespace brisomat {

struct TOptionen {
    int Tarifbereich = 0; // entry positions
    int Ausland = 0;
    std::string DauerStd, DauerMin, DauerSek; // the edits' texts
    bool Farbig = true;
    bool Taktung = true;
    bool Digitaluhr = true;
    bool Fenstergroesse = false;
    bool MobilnummernAn = false;
    bool Auswahl = true;
    std::string Prefix;
    bool Automatisch = false;
    std::string Vorwahl;
    bool Update = false;
    std::string Daten;
    std::string Modem;
    TWaehlweg Waehlweg = TWaehlweg::Wahlhilfe;
    std::string Router;
    std::string RouterBenutzer;
    bool RouterHttps = true;
    std::string RouterTelefon;
    bool Anrufmonitor = false;
};

// The way calls leave the program: the stored choice, else the old desktop/modem switch.
TWaehlweg WaehlwegLesen(const TIniDatei& ini);
// The stored word for a way ("Desktop", "Modem", "Router").
const char* WaehlwegText(TWaehlweg weg);

TOptionen OptionenLesen(const TIniDatei& ini);
// Writes every key of the tab, in the file's traditional order; integers as decimal text,
// booleans as "1" or "0".
void OptionenSchreiben(TIniDatei& ini, const TOptionen& optionen);
// The main window's state that follows the settings file at once after the dialog.
void ParameterNachEinstellungen(const TIniDatei& ini, TParameter& parameter);

} // namespace brisomat
