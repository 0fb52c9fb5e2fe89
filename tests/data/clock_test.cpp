#include "data/clock.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(Uhr, WochentagUndTexte) {
    const struct {
        TZeitpunkt Zeit;
        int Wochentag;
        const char *Datum, *Kurz, *Zeit24;
    } faelle[] = {
        {{2005, 1, 1, 0, 0, 0}, 6, "20050101", "01.01.2005", "0:00:00"},
        {{2026, 12, 16, 9, 5, 7}, 3, "20261216", "16.12.2026", "9:05:07"},
        {{2024, 2, 29, 23, 59, 59}, 4, "20240229", "29.02.2024", "23:59:59"},
        {{2000, 3, 5, 12, 0, 0}, 0, "20000305", "05.03.2000", "12:00:00"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.Zeit.Wochentag(), f.Wochentag) << f.Datum;
        EXPECT_EQ(f.Zeit.DatumText(), f.Datum);
        EXPECT_EQ(f.Zeit.DatumKurz(), f.Kurz);
        EXPECT_EQ(f.Zeit.ZeitText(), f.Zeit24);
    }
}

TEST(Uhr, PlusSekundenUeberTagMonatJahr) {
    EXPECT_EQ(PlusSekunden({2004, 12, 31, 23, 59, 59}, 1), (TZeitpunkt{2005, 1, 1, 0, 0, 0}));
    EXPECT_EQ(PlusSekunden({2024, 2, 28, 12, 0, 0}, 86400), (TZeitpunkt{2024, 2, 29, 12, 0, 0}));
    EXPECT_EQ(PlusSekunden({2005, 1, 1, 0, 0, 0}, -1), (TZeitpunkt{2004, 12, 31, 23, 59, 59}));
}

TEST(Uhr, ZeitpunktLesen) {
    TZeitpunkt z;
    ASSERT_TRUE(ZeitpunktLesen("2026-12-16 09:05:07", z));
    EXPECT_EQ(z, (TZeitpunkt{2026, 12, 16, 9, 5, 7}));
    for (const char* falsch : {"2026-02-30 00:00:00", "2026-12-16 24:00:00", "2026-12-16",
                               "2026-12-16T09:05:07", "2026-12-16 09:05:07x", ""})
        EXPECT_FALSE(ZeitpunktLesen(falsch, z)) << falsch;
}

} // namespace
} // namespace brisomat
