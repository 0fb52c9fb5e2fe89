// Runs the cases of a check file against a provider data file: each case is priced as
// `brisomat-cli cost` prices it, with the data and the clock of the case's date.
#pragma once

#include "data/clock.hpp"

#include <string>
#include <vector>

namespace brisomat {

class TZbStreams;

struct TPruefBericht {
    int Anzahl = 0;                        // cases and malformed lines
    std::vector<std::string> Fehlschlaege; // "line N TAB case TAB expected TAB got"
    std::vector<std::string> Formfehler;   // "line N: what is wrong"

    int Fehlgeschlagen() const { return static_cast<int>(Fehlschlaege.size() + Formfehler.size()); }
    bool Bestanden() const { return Fehlgeschlagen() == 0; }
    // "checks: A, failed: B"
    std::string Zusammenfassung() const;
};

// `daten` is the read container of a provider data file; an undated case takes the date of
// `uhr`. A case that cannot be priced (no such provider or country, a conversion error of
// the tariff data) fails with the reason as its result.
TPruefBericht Pruefen(const std::string& pruefText, const TZbStreams& daten, const IUhr& uhr);

} // namespace brisomat
