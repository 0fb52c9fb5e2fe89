// In-memory providers and countries for the evaluation and report tests.
#pragma once

#include "data/model.hpp"
#include "report/evaluation.hpp"

#include <string>
#include <vector>

namespace brisomat::fixture {

// A provider with one band string for working days and one for the weekend, in every zone;
// with "60#60" and 60 seconds the cost of an hour is its price.
inline TAnbieterDaten Anbieter(int nummer, const std::string& name, const std::string& werktag,
                               const std::string& wochenende = {},
                               const std::string& takt = "60#60") {
    TAnbieterDaten d;
    d.Nummer = nummer;
    d.Name = name;
    d.Netzvorwahl = "010" + std::to_string(10 + nummer);
    d.Aktiv = true;
    d.AuslandTakt = takt;
    const std::string kennung = (nummer < 10 ? "0" : "") + std::to_string(nummer) + "#";
    d.Tarife.assign(TarifzeilenFestnetz,
                    TTarife{takt, "", kennung + werktag,
                            kennung + (wochenende.empty() ? werktag : wochenende), ""});
    return d;
}

// Zone defaults of 0.10 × (zone + 1) for `anbieterzahl` providers; Austria (Euro 1) with its
// own line for provider 2 only, Japan (Welt 2) with none.
inline TAusland Laender(int anbieterzahl) {
    TAusland a;
    for (int zone = 0; zone < 6; ++zone)
        for (int k = 1; k <= anbieterzahl; ++k)
            a.Zeilen.push_back((k < 10 ? "0" : "") + std::to_string(k) + "#0024#0." +
                               std::to_string(zone + 1) + "0");
    const auto land = [&a](const char* vorwahl, const char* zone, const char* name,
                           std::vector<std::string> zeilen) {
        TLand l;
        l.Zeile = static_cast<int>(a.Zeilen.size());
        l.Vorwahl = vorwahl;
        l.Zone = zone;
        l.Name = name;
        a.Laender.push_back(l);
        a.Zeilen.push_back(std::string(vorwahl) + "#" + zone + "#" + name);
        a.Zeilen.insert(a.Zeilen.end(), zeilen.begin(), zeilen.end());
    };
    land("0043", "Euro 1", "\xD6sterreich", {"02#0024#0.09/1#1"});
    land("0081", "Welt 2", "Japan", {});
    a.Zeilen.push_back("Ende");
    return a;
}

inline const TFesteUhr& Mittwoch() {
    static const TFesteUhr uhr{TZeitpunkt{2026, 12, 16, 12, 0, 0}};
    return uhr;
}

} // namespace brisomat::fixture
