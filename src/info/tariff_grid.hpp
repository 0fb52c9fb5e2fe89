// The rows of the short information's tariff grid: one row per time band of a band
// string, priced per minute or, for a time-unit tariff, per unit.
#pragma once

#include <string>
#include <vector>

namespace brisomat {

struct TTarifzeitZeile {
    std::string Tarifzeit; // always "---"
    std::string Beginn;    // "8 Uhr"
    std::string Ende;
    std::string Kosten; // "0.0490", or the unit price as written
    std::string Pro;    // "Minute", or the unit length "90 Sek."
    bool operator==(const TTarifzeitZeile&) const = default;
};

inline constexpr const char* TarifzeitKopf[] = {"Tarifzeit", "Beginn", "Ende", "Kosten", "pro"};

// The rows read before a band that is not understood, and that band's EConvertError
// message (empty when the whole string was read).
struct TTarifraster {
    std::vector<TTarifzeitZeile> Zeilen;
    std::string Fehler;
};

// Band string "id#HHHH#value#HHHH#value#…" (begin and end hour, two digits each) with the
// tariff line's Takt code: "0#price" marks a time-unit tariff whose band values are unit
// lengths in seconds; any other code prices the bands per minute.
TTarifraster TarifRaster(const std::string& band, const std::string& takt);

// The tariff line the grid shows: line 0 for an internet provider; for a fixed-network
// provider the zone item's line, and the long-distance line when no zone is selected (-1).
int KurzinfoTarifindex(bool internet, int zonenEintrag);

} // namespace brisomat
