/*
 * Computes Easter Sunday with integer arithmetic and tests a date's year, month and day against
 * fixed dates first, then against day offsets from that year's Easter.
 */
#include "ratetable/holidays.hpp"

#include <array>

namespace brisomat {

TZeitpunkt Ostersonntag(int jahr) {
    const int a = jahr % 19;
    const int b = jahr / 100;
    const int c = jahr % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h = 4, l = 5 and m = 0 give 123: 123 / 31 is month 3, and 123 % 31 + 1 is day 31.
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return {jahr, monat, tag, 0, 0, 0};
}

bool IstFeiertag(const TZeitpunkt& tag) {
    struct TFesterTag {
        int Monat, Tag;
    };
    constexpr std::array<TFesterTag, 5> feste{{{1, 1}, {5, 1}, {10, 3}, {12, 25}, {12, 26}}};
    for (const auto& f : feste)
        if (tag.Monat == f.Monat && tag.Tag == f.Tag)
            return true;
    // Days after Easter Sunday: Good Friday, Easter Monday, Ascension Day, Whit Monday.
    constexpr std::array<int, 4> beweglich{-2, 1, 39, 50};
    const TZeitpunkt ostern = Ostersonntag(tag.Jahr);
    // Day numbers make the offset independent of month lengths: 9 May 2024 minus 31 March 2024 is
    // 39.
    const long abstand = TageSeitEpoche(tag.Jahr, tag.Monat, tag.Tag) -
                         TageSeitEpoche(ostern.Jahr, ostern.Monat, ostern.Tag);
    for (const int tage : beweglich)
        if (abstand == tage)
            return true;
    return false;
}

} // namespace brisomat
