/*
 * Prices one call length at each start time of a day for several providers and marks the cheapest
 * at each time. KostenNachUhrzeit first builds the requests, then fills one cost column per
 * provider, and last turns the columns into rows by time. UhrzeitText supplies the hour and minute
 * for the requests.
 */
#include "curves/hourly_cost.hpp"

#include "curves/break_even.hpp"
#include "data/convert.hpp"

#include <algorithm>

namespace brisomat {
namespace {

constexpr int MinutenProTag = 24 * 60;

std::string StartZeit(int minute) {
    return UhrzeitText(minute) + ":00";
}

} // namespace

std::string UhrzeitText(int minute) {
    const int m = minute % 60;
    return std::to_string(minute / 60) + (m < 10 ? ":0" : ":") + std::to_string(m);
}

TUhrzeitVerlauf KostenNachUhrzeit(const TVerlaufsAnfrage& anfrage, const std::vector<int>& anbieter,
                                  int dauer, int schritt, const TDatenbestand& daten,
                                  const IUhr& uhr) {
    TUhrzeitVerlauf verlauf;
    const TAnbieter& liste = daten.Liste(anfrage.Internet);
    // Each start time as the cost reads it, once for all providers.
    std::vector<TVerlaufsAnfrage> starts;
    // The step must be positive or the loop never ends; 60 gives 24 starts, 15 gives 96.
    for (int minute = 0; minute < MinutenProTag; minute += schritt) {
        starts.push_back(anfrage);
        starts.back().Zeit = StartZeit(minute);
    }
    // Per provider first, so one that fails anywhere is left out as a whole.
    std::vector<std::vector<std::int64_t>> spalten;
    for (int i : anbieter) {
        const TAnbieterDaten& rec = liste.Eintrag(i);
        std::vector<std::int64_t> spalte;
        spalte.reserve(starts.size());
        try {
            for (const TVerlaufsAnfrage& a : starts)
                spalte.push_back(Mikrobetrag(VerlaufKosten(a, rec, dauer, daten, uhr)));
        } catch (const EConvertError& e) {
            verlauf.Fehler.push_back(Preisfehler(liste.Eintrag(i), e.what()));
            // Skipping both pushes keeps Anbieter and the columns at matching positions; the
            // partly filled column is dropped.
            continue;
        }
        verlauf.Anbieter.push_back(i);
        spalten.push_back(std::move(spalte));
    }
    for (int minute = 0, z = 0; minute < MinutenProTag; minute += schritt, ++z) {
        TUhrzeitKosten zeit{minute, {}, {}};
        for (const auto& spalte : spalten)
            zeit.Mikro.push_back(spalte[static_cast<std::size_t>(z)]);
        if (!zeit.Mikro.empty()) {
            const std::int64_t minimum = *std::min_element(zeit.Mikro.begin(), zeit.Mikro.end());
            // Ties are all kept, as positions in Anbieter and not as list indexes: costs 500, 300,
            // 300 give 1 and 2.
            for (std::size_t p = 0; p < zeit.Mikro.size(); ++p)
                if (zeit.Mikro[p] == minimum)
                    zeit.Guenstigste.push_back(static_cast<int>(p));
        }
        verlauf.Zeiten.push_back(std::move(zeit));
    }
    return verlauf;
}

} // namespace brisomat
