/*
 * Checks how a clock time becomes the hour, the item of the day list and the day type used for
 * prices; the last two differ only on a Sunday that has its own type.
 */
#include "ratetable/realtime.hpp"

#include "data/model.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(RealTime, WeekendItemOnlyOnSaturdayAndSunday) {
    // The index counts from Sunday, 0, to Saturday, 6.
    const int erwartet[7] = {1, 0, 0, 0, 0, 0, 1};
    for (int tag = 0; tag < 7; ++tag)
        EXPECT_EQ(TagAusWochentag(tag), erwartet[tag]) << tag;
}

// 13 to 19 December 2026 run from Sunday to Saturday.
TEST(RealTime, HourDayItemAndSundayTypePerClockTime) {
    // Sunday the 13th gives the weekend item either way; SonntagEigenerTag decides whether Tag is
    // TagSonntag.
    const struct {
        TZeitpunkt Jetzt;
        bool SonntagEigenerTag;
        TEchtzeitStand Stand;
    } faelle[] = {
        {{2026, 12, 13, 0, 0, 0}, true, {0, TagWochenende, TagSonntag}},
        {{2026, 12, 13, 23, 59, 59}, false, {23, TagWochenende, TagWochenende}},
        {{2026, 12, 14, 0, 0, 0}, true, {0, TagWerktag, TagWerktag}},
        {{2026, 12, 19, 12, 30, 0}, true, {12, TagWochenende, TagWochenende}},
    };
    for (const auto& f : faelle) {
        const TEchtzeitStand s = EchtzeitStand(f.Jetzt, f.SonntagEigenerTag);
        EXPECT_EQ(s.Stunde, f.Stand.Stunde) << f.Jetzt.DatumText();
        EXPECT_EQ(s.TagEintrag, f.Stand.TagEintrag) << f.Jetzt.DatumText();
        EXPECT_EQ(s.Tag, f.Stand.Tag) << f.Jetzt.DatumText();
    }
}

} // namespace
} // namespace brisomat
