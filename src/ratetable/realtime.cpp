/*
 * Maps a clock time to the hour and day values of real-time mode. Both day fields come from one
 * weekday and part only on a Sunday with sonntagEigenerTag set: Tag becomes TagSonntag, TagEintrag
 * stays TagWochenende.
 */
#include "ratetable/realtime.hpp"

#include "data/model.hpp"

namespace brisomat {

int TagAusWochentag(int wochentag) {
    return (wochentag == WochentagSonntag || wochentag == WochentagSamstag) ? TagWochenende
                                                                            : TagWerktag;
}

TEchtzeitStand EchtzeitStand(const TZeitpunkt& jetzt, bool sonntagEigenerTag) {
    TEchtzeitStand stand;
    const int wochentag = jetzt.Wochentag();
    stand.Stunde = jetzt.Stunde;
    stand.TagEintrag = TagAusWochentag(wochentag);
    stand.Tag =
        (sonntagEigenerTag && wochentag == WochentagSonntag) ? TagSonntag : stand.TagEintrag;
    return stand;
}

} // namespace brisomat
