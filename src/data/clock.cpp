/*
 * Converts between calendar dates and day counts from 1970-01-01, and formats, reads and checks
 * points in time. TageSeitEpoche and DatumAusTagen undo each other for real dates. The weekday
 * comes from the day count, and the parser accepts a date only if it survives the trip through
 * both.
 */
#include "data/clock.hpp"

#include <cstdio>
#include <ctime>

namespace brisomat {

long TageSeitEpoche(int jahr, int monat, int tag) {
    // Civil-from-days in reverse: years start in March so the leap day ends the year.
    const int y = jahr - (monat <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: y = -1 gives era -1 and
    // yoe 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: April (1)
    // gives 31, January (10) gives 306.
    const long doy = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 moves the origin from 0000-03-01 to 1970-01-01.
    // That date itself gives 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

TZeitpunkt DatumAusTagen(long tage) {
    tage += 719468;
    const long era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const long doe = tage - era * 146097;
    // The corrections take out leap days, so the last day of a leap year stays in its year: doe
    // 1460 gives 1459 / 365 = 3, not 4.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    TZeitpunkt result;
    result.Tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    result.Monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    result.Jahr = static_cast<int>(yoe + era * 400 + (result.Monat <= 2 ? 1 : 0));
    return result;
}

int TZeitpunkt::Wochentag() const {
    // Days before 1970 are negative, hence the + 7 after the remainder: day -1 gives (-1 + 7 + 4)
    // % 7 = 3, a Wednesday.
    const long tage = TageSeitEpoche(Jahr, Monat, Tag);
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((tage % 7) + 7 + 4) % 7);
}

std::string TZeitpunkt::DatumText() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", Jahr, Monat, Tag);
    return buffer;
}

std::string TZeitpunkt::ZeitText() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", Stunde, Minute, Sekunde);
    return buffer;
}

std::string TZeitpunkt::ZeitTextLang() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", Stunde, Minute, Sekunde);
    return buffer;
}

TZeitpunkt TSystemUhr::Jetzt() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool ZeitpunktLesen(const std::string& text, TZeitpunkt& zeit) {
    TZeitpunkt z;
    char tail = 0;
    // Exactly six conversions must succeed; a seventh means `tail` caught a leftover character, as
    // in "2024-1-05 10:00:00x", which also has 19 characters.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &z.Jahr, &z.Monat, &z.Tag, &z.Stunde,
                    &z.Minute, &z.Sekunde, &tail) != 6)
        return false;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    if (z.Monat < 1 || z.Monat > 12 || z.Stunde > 23 || z.Minute > 59 || z.Sekunde > 59 ||
        z.Stunde < 0 || z.Minute < 0 || z.Sekunde < 0)
        return false;
    // An impossible day comes back as another date: 2023-02-30 returns as 2 March. The month must
    // already be within 1 to 12 here.
    const TZeitpunkt tag = DatumAusTagen(TageSeitEpoche(z.Jahr, z.Monat, z.Tag));
    if (tag.Tag != z.Tag || tag.Monat != z.Monat)
        return false;
    // Written only after every check, so the caller's value is unchanged on failure.
    zeit = z;
    return true;
}

} // namespace brisomat
