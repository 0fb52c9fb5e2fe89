// What the cost chart shows, as plain data: one step line per provider, the axes with
// their ticks in German number format, the cheapest provider's intervals, the crossovers
// and the marker. The window and the command line draw the same picture from it.
#pragma once

#include "curves/break_even.hpp"
#include "curves/hourly_cost.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace brisomat {

// Up to this many providers are drawn at once: the palette has eight colours.
inline constexpr int DiagrammHoechstReihen = 8;

enum class TDiagrammArt { Dauer, Uhrzeit };

// One provider's line: the cost from each x on, up to the next step (x in seconds for the
// duration chart, in minutes after midnight for the time chart).
struct TDiagrammReihe {
    std::string Name;
    std::string Vorwahl;
    std::vector<std::pair<int, std::int64_t>> Stufen;
};

struct TAchsenStrich {
    double Wert = 0;
    std::string Text; // Windows-1252
};

// A stretch of the x axis and the lines cheapest there (more than one: a tie).
struct TDiagrammBereich {
    int Von = 0;
    int Bis = 0; // inclusive
    std::vector<int> Reihen;
};

struct TDiagramm {
    TDiagrammArt Art = TDiagrammArt::Dauer;
    std::string Titel;
    std::vector<TDiagrammReihe> Reihen;
    int XVon = 0;
    int XBis = 1; // the axis ends after this x
    std::int64_t YBis = 1;
    std::vector<TAchsenStrich> XStriche;
    std::vector<TAchsenStrich> YStriche;
    std::vector<TDiagrammBereich> Bereiche;
    std::vector<int> Wechsel; // x where the cheapest changes
    int Marke = -1;           // a vertical marker at this x; −1 none
    std::string XTitel;
    std::string YTitel;
};

// "0,10 €": euro with two decimals (three below ten cents), decimal comma.
std::string EuroText(std::int64_t mikro, int stellen = 2);
// "1:30 min", "0:05 min", "1:00:00 h": a duration for an axis or a read-out.
std::string DauerText(int sekunden);
// "0:05", "1:30", "1:00:00": a duration in an interval list.
std::string KurzeDauer(int sekunden);

// The chart of cost against duration for the curves compared; `namen` and `vorwahlen`
// name each curve. `marke` is the duration the main window shows (−1: none).
TDiagramm DauerDiagramm(const TVerlaeufe& verlaeufe, const std::vector<std::string>& namen,
                        const std::vector<std::string>& vorwahlen, int marke);
// The chart of a call's cost by its start time.
TDiagramm UhrzeitDiagramm(const TUhrzeitVerlauf& verlauf, const std::vector<std::string>& namen,
                          const std::vector<std::string>& vorwahlen, int schritt);

// A provider as its list shows it (internet providers "Name (Namenszusatz)") and the number
// its legend entry names: the network prefix, for internet providers the dial-up number.
std::string AnbieterName(const TAnbieterDaten& rec);
std::string AnbieterNummer(const TAnbieterDaten& rec);

// The charts for providers of the list in use (list indexes); those that cannot be priced
// are left out, a message each in `fehler`.
TDiagramm DauerDiagrammFuer(const TVerlaufsAnfrage& anfrage, const std::vector<int>& anbieter,
                            int maxSekunden, int marke, const TDatenbestand& daten, const IUhr& uhr,
                            std::vector<std::string>& fehler);
TDiagramm UhrzeitDiagrammFuer(const TVerlaufsAnfrage& anfrage, const std::vector<int>& anbieter,
                              int dauer, int schritt, const TDatenbestand& daten, const IUhr& uhr,
                              std::vector<std::string>& fehler);

// "0:01–1:00 Amselfon; 1:01–1:45 Igelruf": the intervals as text, ties joined by " = ".
std::string BereichsText(const std::vector<TDiagrammBereich>& bereiche,
                         const std::vector<TDiagrammReihe>& reihen, TDiagrammArt art);

// At x: each line's cost, and who is cheapest, as the pointer read-out shows it.
std::string Ablesung(const TDiagramm& diagramm, int x);

} // namespace brisomat
