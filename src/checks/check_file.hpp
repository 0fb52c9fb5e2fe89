// The check file "Pruefungen.txt": expected costs of single calls, kept beside the tariff
// texts and packed into the provider data file as the stream "Pruefungen". Windows-1252,
// one case a line:
//
//     provider ; zone ; day ; time ; duration ; expected [; date]    # comment
//
// provider: a name as the lists show it, or a network prefix (internet: dial-in number);
// zone: the zone list item 0 to 8 (8 the internet list), or a country name for a foreign
// call; day: the day type 0, 1 or 2; time: the start, H:MM:SS; duration: H:M:S; expected:
// euro with one to six decimals, the only field with a decimal point, equal when the cost
// rounded to that many decimals is; date: YYYY-MM-DD, the day the data and the clock rules
// are taken for (without it, the clock's date). "#" starts a comment, blanks around fields
// are ignored, empty lines are skipped.
#pragma once

#include "data/clock.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* StreamPruefungen = "Pruefungen";

struct TPruefFall {
    int Zeile = 0;    // line number, counted from 1
    std::string Text; // the case as written: the fields before the expected cost
    std::string Anbieter;
    int Tarifbereich = -1; // zone list item; −1 for a foreign call to Land
    std::string Land;
    int Tag = 0;
    std::string Zeit;
    int Stunde = 0, Minute = 0, Sekunde = 0; // of Zeit
    int Dauer = 0;
    std::string Erwartet; // as written
    int Stellen = 0;      // decimals of Erwartet
    std::optional<TZeitpunkt> Datum;
};

struct TFormFehler {
    int Zeile = 0;
    std::string Meldung;
};

struct TPruefDatei {
    std::vector<TPruefFall> Faelle;
    std::vector<TFormFehler> Fehler;
};

// Every line read; a malformed line becomes a TFormFehler and no case.
TPruefDatei PruefDateiLesen(const std::string& text);

} // namespace brisomat
