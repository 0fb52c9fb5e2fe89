// The one reader and writer of the user's options in the settings file: the presets, the
// display and dialing options, the window size and the provider selections. The main
// window, the settings dialog and brisomat-cli read them here. Every key comes from the key
// table; a missing key gives the dialog's default there.
#pragma once

#include "data/model.hpp"
#include "dialing/dial_string.hpp"
#include "settings/ini_file.hpp"

#include <optional>
#include <string>

namespace brisomat {

// The lead time of the price warning, in minutes.
inline constexpr int WarnvorlaufMindestens = 1;
inline constexpr int WarnvorlaufHoechstens = 60;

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
    // The outer window size, restored when Fenstergroesse is set; the main window writes it
    // at shutdown (FenstergroesseSchreiben), the dialog never.
    int FensterWidth = 0;
    int FensterHeight = 0;
    TWaehlweg Waehlweg = TWaehlweg::Wahlhilfe;
    std::string Router;
    std::string RouterBenutzer;
    bool RouterHttps = true;
    std::string RouterTelefon;
    bool Anrufmonitor = false;
    bool Preiswarnung = true;
    int Warnvorlauf = 5; // minutes, 1 to 60
    bool Blockwarnung = false;
};

// The way calls leave the program: the stored choice, else the old desktop/modem switch.
TWaehlweg WaehlwegLesen(const TIniDatei& ini);
// The stored word for a way ("Desktop", "Modem", "Router").
const char* WaehlwegText(TWaehlweg weg);

TOptionen OptionenLesen(const TIniDatei& ini);
// Writes every key of the tab, in the file's traditional order; integers as decimal text,
// booleans as "1" or "0".
void OptionenSchreiben(TIniDatei& ini, const TOptionen& optionen);
// The own area code for the zone detection, read afresh each time; none when the key is
// missing (an empty value is the user's own and stays).
std::optional<std::string> EigeneVorwahl(const TIniDatei& ini);
void FenstergroesseSchreiben(TIniDatei& ini, int breite, int hoehe);
// The main window's state that follows the options: at start, and at once after the dialog.
void ParameterAusOptionen(const TOptionen& optionen, TParameter& parameter);
void ParameterNachEinstellungen(const TIniDatei& ini, TParameter& parameter);

// [Option] Festnetz / Internet: one "1"/"0" per provider in list order. "ERROR" (the key
// is missing) changes nothing; positions past the end of the text count as "0".
void AuswahlAnwenden(TAnbieter& liste, const std::string& wert);
std::string AuswahlText(const TAnbieter& liste);
void AuswahlLesen(const TIniDatei& ini, TAnbieter& liste, bool internet);
// A list that did not load (no provider) keeps its stored selections for the next start.
void AuswahlSchreiben(TIniDatei& ini, const TAnbieter& liste, bool internet);

} // namespace brisomat
