/*
 * Turns stored calls into what the log's display shows: a selection by month and provider, the
 * provider names to choose from, and one row of texts per call. A row is built from the number,
 * duration and amount helpers here, and nothing changes the calls or the phone book.
 */
#include "calllog/call_log_view.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"

#include <algorithm>
#include <cstdio>

namespace brisomat {
namespace {

constexpr int AnzeigeStellen = 3;

} // namespace

std::vector<TAnruf> AnrufeFiltern(const std::vector<TAnruf>& anrufe, const std::string& monat,
                                  const std::string& anbieter) {
    std::vector<TAnruf> auswahl;
    for (const TAnruf& a : ImMonat(anrufe, monat))
        if (anbieter.empty() || a.Anbieter == anbieter)
            auswahl.push_back(a);
    return auswahl;
}

std::vector<std::string> AnbieterImProtokoll(const std::vector<TAnruf>& anrufe) {
    std::vector<std::string> namen;
    for (const TAnruf& a : anrufe)
        if (!a.Anbieter.empty())
            namen.push_back(a.Anbieter);
    // Sorting comes first because unique removes only neighbouring duplicates.
    std::sort(namen.begin(), namen.end());
    namen.erase(std::unique(namen.begin(), namen.end()), namen.end());
    return namen;
}

std::string NummerOderName(const TAnruf& anruf, const TAdressbuch& buch) {
    const std::string nummer = anruf.Vorwahl + anruf.Nummer;
    if (!anruf.Nummer.empty())
        for (int i = 0; i < buch.Count(); ++i) {
            const TPerson p = buch.GetPerson(i);
            // Spaces are dropped from the phone book's number before comparing; the first matching
            // entry wins.
            if (ZeichenEntfernen(" ", p.TelPrivatVorwahl + p.TelPrivatDurchwahl) == nummer)
                return AnzeigeText(p);
        }
    // Cuts the Amtsholung off by length alone, so it must be the start of Gewaehlt; substr throws
    // if it is longer.
    return anruf.Gewaehlt.substr(anruf.Amtsholung.size());
}

std::string DauerText(std::int64_t sekunden) {
    char text[32];
    // Hours are not wrapped into days: 3725 seconds give "1:02:05", 90000 give "25:00:00".
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(sekunden / 3600),
                  static_cast<long long>(sekunden / 60 % 60),
                  static_cast<long long>(sekunden % 60));
    return text;
}

std::string BetragText(std::int64_t mikro) {
    return FormatBetrag(static_cast<double>(mikro) / 1e6, AnzeigeStellen);
}

TAnrufZeile AnrufZeile(const TAnruf& anruf, const TAdressbuch& buch) {
    TAnrufZeile z{ZeitpunktText(anruf.Beginn),
                  NummerOderName(anruf, buch),
                  anruf.Anbieter,
                  anruf.Dauer ? DauerText(*anruf.Dauer) : "",
                  "",
                  anruf.Guenstigste,
                  ""};
    // Kosten may be dereferenced only past this check; an unrated call shows its note in the cost
    // column and no difference.
    if (!anruf.Bewertet()) {
        z.Kosten = anruf.Bewertungshinweis();
        return z;
    }
    z.Kosten = BetragText(*anruf.Kosten);
    if (anruf.GuenstigsteKosten)
        z.Differenz = BetragText(*anruf.Kosten - *anruf.GuenstigsteKosten);
    return z;
}

} // namespace brisomat
