/*
 * Checks that a point in time yields the right weekday, date and clock texts, and that reading a
 * timestamp accepts one strict layout with real calendar values only.
 */
#include "data/clock.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(Uhr, WeekdayAndTexts) {
    // Weekdays count from Sunday as 0 to Saturday as 6. The hour is written without a leading
    // zero, minutes and seconds with one.
    const struct {
        TZeitpunkt Zeit;
        int Wochentag;
        const char *Datum, *Zeit24;
    } faelle[] = {
        {{2005, 1, 1, 0, 0, 0}, 6, "20050101", "0:00:00"},
        {{2026, 12, 16, 9, 5, 7}, 3, "20261216", "9:05:07"},
        {{2024, 2, 29, 23, 59, 59}, 4, "20240229", "23:59:59"},
        {{2000, 3, 5, 12, 0, 0}, 0, "20000305", "12:00:00"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.Zeit.Wochentag(), f.Wochentag) << f.Datum;
        EXPECT_EQ(f.Zeit.DatumText(), f.Datum);
        EXPECT_EQ(f.Zeit.ZeitText(), f.Zeit24);
    }
}

TEST(Uhr, ReadingATimestamp) {
    TZeitpunkt z;
    ASSERT_TRUE(ZeitpunktLesen("2026-12-16 09:05:07", z));
    EXPECT_EQ(z, (TZeitpunkt{2026, 12, 16, 9, 5, 7}));
    for (const char* falsch : {"2026-02-30 00:00:00", "2026-12-16 24:00:00", "2026-12-16",
                               "2026-12-16T09:05:07", "2026-12-16 09:05:07x", ""})
        EXPECT_FALSE(ZeitpunktLesen(falsch, z)) << falsch;
}

} // namespace
} // namespace brisomat
