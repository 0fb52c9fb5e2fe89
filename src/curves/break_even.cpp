/*
 * Prices a selection of providers and splits the call's length into runs with the same cheapest
 * set. VerlaeufeBerechnen supplies the curves, and Gewinnzonen compares them second by second.
 * Index 0 of a curve is not used, so that index and second agree.
 */
#include "curves/break_even.hpp"

#include "data/convert.hpp"

#include <algorithm>
#include <limits>

namespace brisomat {

// All curves must be as long as the first. With costs 5, 5, 9 and 7, 5, 5 for seconds 1 to 3 the
// runs are 1 to 1 for curve 0, 2 to 2 for the tie, and 3 to 3 for curve 1.
std::vector<TGewinnzone> Gewinnzonen(const TVerlaeufe& verlaeufe) {
    std::vector<TGewinnzone> zonen;
    if (verlaeufe.empty())
        return zonen;
    const std::size_t laenge = verlaeufe.front().size();
    // The least cost of each second, then which seconds change the set of cheapest: the
    // set changes where any curve enters or leaves the least cost.
    std::vector<std::int64_t> minimum(laenge, std::numeric_limits<std::int64_t>::max());
    for (const auto& v : verlaeufe)
        for (std::size_t d = 1; d < laenge; ++d)
            minimum[d] = std::min(minimum[d], v[d]);
    std::vector<char> wechsel(laenge, 0);
    if (laenge > 1)
        wechsel[1] = 1; // the first second always opens an interval
    // Starts at 2, since second 1 has no predecessor with a computed minimum.
    for (const auto& v : verlaeufe)
        for (std::size_t d = 2; d < laenge; ++d)
            wechsel[d] |= static_cast<char>((v[d] == minimum[d]) != (v[d - 1] == minimum[d - 1]));
    for (std::size_t d = 1; d < laenge; ++d) {
        if (d > 1 && !wechsel[d]) {
            zonen.back().Bis = static_cast<int>(d);
            continue;
        }
        TGewinnzone zone{static_cast<int>(d), static_cast<int>(d), {}};
        for (std::size_t i = 0; i < verlaeufe.size(); ++i)
            if (verlaeufe[i][d] == minimum[d])
                zone.Guenstigste.push_back(static_cast<int>(i));
        zonen.push_back(std::move(zone));
    }
    return zonen;
}

std::string Preisfehler(const TAnbieterDaten& rec, const std::string& meldung) {
    return std::string(EConvertError::ClassName) + " bei " + rec.Name + ": " + meldung;
}

TVerlaufsAuswahl VerlaeufeBerechnen(const TVerlaufsAnfrage& anfrage,
                                    const std::vector<int>& anbieter, int maxSekunden,
                                    const TDatenbestand& daten, const IUhr& uhr) {
    TVerlaufsAuswahl auswahl;
    const TAnbieter& liste = daten.Liste(anfrage.Internet);
    for (int i : anbieter) {
        const TAnbieterDaten& rec = liste.Eintrag(i);
        try {
            // A throw here happens before either list grows, so curve k belongs to Anbieter[k];
            // the remaining providers are still priced.
            auswahl.Verlaeufe.push_back(KostenJeSekunde(anfrage, rec, maxSekunden, daten, uhr));
            auswahl.Anbieter.push_back(i);
        } catch (const EConvertError& e) {
            auswahl.Fehler.push_back(Preisfehler(rec, e.what()));
        }
    }
    return auswahl;
}

} // namespace brisomat
