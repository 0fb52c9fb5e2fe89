/*
 * Reduces a list of calls to months and to money sums. Priced calls are gathered per provider
 * first, and the grand total is built from those sums rather than from the calls, so both rest on
 * the same selection. Amounts stay whole numbers throughout.
 */
#include "calllog/call_totals.hpp"

#include <algorithm>
#include <map>

namespace brisomat {
namespace {

// Leaves the provider name alone, which is why the grand total has none and the per-provider loop
// sets it itself.
void Hinzuzaehlen(TSumme& summe, const TSumme& teil) {
    summe.Anrufe += teil.Anrufe;
    summe.Sekunden += teil.Sekunden;
    summe.Kosten += teil.Kosten;
    summe.Traegerkosten += teil.Traegerkosten;
    summe.Guenstigste += teil.Guenstigste;
}

} // namespace

std::vector<TAnruf> ImMonat(const std::vector<TAnruf>& anrufe, const std::string& monat) {
    std::vector<TAnruf> auswahl;
    std::copy_if(anrufe.begin(), anrufe.end(), std::back_inserter(auswahl),
                 [&](const TAnruf& a) { return monat.empty() || a.Monat() == monat; });
    return auswahl;
}

std::vector<std::string> Monate(const std::vector<TAnruf>& anrufe) {
    std::vector<std::string> monate;
    for (const TAnruf& a : anrufe)
        monate.push_back(a.Monat());
    // unique drops only neighbouring duplicates, hence the sort; with zero-padded "YYYY-MM", text
    // order is also time order.
    std::sort(monate.begin(), monate.end());
    monate.erase(std::unique(monate.begin(), monate.end()), monate.end());
    return monate;
}

std::vector<TSumme> SummenJeAnbieter(const std::vector<TAnruf>& anrufe) {
    std::map<std::string, TSumme> jeAnbieter;
    for (const TAnruf& a : anrufe) {
        if (!a.Bewertet())
            continue;
        // A missing comparison price falls back to the call's own cost, so it adds nothing to the
        // difference: at 120000 without a carrier price, Gespart() grows by 0.
        TSumme teil{a.Anbieter,
                    1,
                    a.Dauer.value_or(0),
                    *a.Kosten,
                    a.Traegerkosten.value_or(*a.Kosten),
                    a.GuenstigsteKosten.value_or(*a.Kosten)};
        TSumme& summe = jeAnbieter[a.Anbieter];
        summe.Anbieter = a.Anbieter;
        Hinzuzaehlen(summe, teil);
    }
    std::vector<TSumme> summen;
    // The map iterates in key order, which gives the sums their order by name.
    for (auto& [name, summe] : jeAnbieter)
        summen.push_back(summe);
    return summen;
}

TSumme Gesamtsumme(const std::vector<TSumme>& summen) {
    TSumme gesamt;
    for (const TSumme& s : summen)
        Hinzuzaehlen(gesamt, s);
    return gesamt;
}

} // namespace brisomat
