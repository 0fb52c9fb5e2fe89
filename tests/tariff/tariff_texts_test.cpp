// The readers of band strings, Takt codes and time texts.
#include "data/convert.hpp"
#include "tariff/call_cost.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace brisomat {
namespace {

// Three bands after the identifier: up to hour 8 at 0.02, up to 18 at 0.05, up to 24 at 0.03.
constexpr const char* Band = "07#0008#0.02#0818#0.05#1824#0.03#";

TEST(Minutenpreis, TakesTheFirstBandWhoseEndHourIsGreater) {
    // Hours 7 and 8, and 17 and 18, lie on either side of a band's end: the end hour is exclusive,
    // so hour 8 already costs 0.05.
    const std::pair<int, double> faelle[] = {{0, 0.02},  {7, 0.02},  {8, 0.05}, {9, 0.05},
                                             {17, 0.05}, {18, 0.03}, {23, 0.03}};
    for (const auto& [stunde, preis] : faelle)
        EXPECT_DOUBLE_EQ(Minutenpreis(Band, stunde), preis) << "hour " << stunde;
}

TEST(Minutenpreis, EmptyValueIsZeroAndUnitLengthsReadAsNumbers) {
    EXPECT_EQ(Minutenpreis("01#0024##", 5), 0);
    EXPECT_EQ(Minutenpreis("01#0024#90#", 5), 90);
    // A value without its closing "#" is no value: the reader of the country stream
    // appends one for that reason.
    EXPECT_EQ(Minutenpreis("01#0024#0.10", 5), 0);
}

// N has to keep its fraction, because in a code with F = 0 it is a price and not a block length.
TEST(TaktWerte, ReadsBothNumbersAsDecimals) {
    const TTaktWerte minute = TaktWerte("60#15");
    EXPECT_EQ(minute.F, 60);
    EXPECT_EQ(minute.N, 15);
    const TTaktWerte zeittakt = TaktWerte("0#0.12");
    EXPECT_EQ(zeittakt.F, 0);
    EXPECT_DOUBLE_EQ(zeittakt.N, 0.12);
}

TEST(TaktKosten, RoundsToTheBlockThenToTheFirstBlock) {
    struct Fall {
        int Sekunden;
        const char* Takt;
        double Erwartet;
    };
    // Rounding to N comes first, and F only lifts what is still shorter: under "60#1", 30 seconds
    // become 60 while 90 stay 90. Zero seconds are not lifted to F.
    const Fall faelle[] = {
        {90, "60#60", 2 * 0.06},     // two started minutes
        {30, "60#1", 0.06},          // the first block is the least charge
        {90, "60#1", 1.5 * 0.06},    // per second after the first block
        {0, "60#1", 0},              // an empty stretch costs nothing
        {61, "1#30", 1.5 * 0.06},    // raised to 90
        {7, "1#1", 7.0 / 60 * 0.06}, // s / 60 × p
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(TaktKosten(f.Sekunden, f.Takt, 0.06), f.Erwartet)
            << f.Sekunden << " s " << f.Takt;
}

// With F = 0 the third argument is the unit length in seconds and N the price of one unit. 300 /
// 90 is 3.33, so four units are charged; 270 / 90 is exactly 3 and adds no further unit.
TEST(TaktKosten, TimeUnitTariffChargesStartedUnits) {
    EXPECT_DOUBLE_EQ(TaktKosten(300, "0#0.12", 90), 4 * 0.12);
    EXPECT_DOUBLE_EQ(TaktKosten(270, "0#0.12", 90), 3 * 0.12);
    EXPECT_EQ(TaktKosten(0, "0#0.12", 90), 0);
    // A unit length of 0 raises an error only when there are seconds to charge; the damaged texts
    // below try it with 60.
    EXPECT_EQ(TaktKosten(0, "0#0.12", 0), 0);
}

TEST(Zeittext, HourAndSecondsToTheEndOfTheHour) {
    struct Fall {
        const char* Zeit;
        int Stunde;
        int Rest;
    };
    // A full hour leaves 3600 seconds, not 0. For 14:05:27 the rest is 3600 − 5 × 60 − 27 = 3273.
    const Fall faelle[] = {{"9:00:00", 9, 3600}, {"14:05:27", 14, 3273}, {"10:59:30", 10, 30},
                           {"0:00:00", 0, 3600}, {"23:59:59", 23, 1},    {"07:59:30", 7, 30}};
    for (const auto& f : faelle) {
        EXPECT_EQ(StundeAusZeit(f.Zeit), f.Stunde) << f.Zeit;
        EXPECT_EQ(RestSekunden(f.Zeit), f.Rest) << f.Zeit;
    }
}

TEST(Tariftexte, DamagedTextsRaiseConversionErrors) {
    struct Fall {
        const char* Was;
        std::function<void()> Lesen;
        const char* Meldung;
    };
    // For hour 8 the only band ends at 8, which is not greater, so the search runs on into an
    // empty end hour; hence the message about ''. RestSekunden rejects a damaged hour too,
    // although the hour does not enter its result.
    const Fall faelle[] = {
        {"no band for the hour", [] { Minutenpreis("07#0008#0.02#", 8); },
         "'' is not a valid integer value"},
        {"damaged end hour", [] { Minutenpreis("07#00x4#0.02#", 3); },
         "'x4' is not a valid integer value"},
        {"damaged price", [] { Minutenpreis("07#0024#0,02#", 3); },
         "'0,02' is not a valid floating point value"},
        {"Takt code without #", [] { TaktWerte("60"); }, "'' is not a valid floating point value"},
        {"damaged Takt code", [] { TaktKosten(60, "60#x", 0.05); },
         "'x' is not a valid floating point value"},
        {"unit length 0", [] { TaktKosten(60, "0#0.12", 0); }, "'0#0.12' has a unit length of 0"},
        {"damaged time", [] { RestSekunden("10:x:00"); }, "'x' is not a valid integer value"},
        {"damaged hour", [] { RestSekunden("a:00:00"); }, "'a' is not a valid integer value"},
        {"minutes beyond the hour", [] { RestSekunden("10:60:00"); },
         "'10:60:00' is not a valid time"},
        {"empty time", [] { StundeAusZeit(""); }, "'' is not a valid integer value"},
    };
    for (const auto& f : faelle) {
        try {
            f.Lesen();
            // Reached only when nothing was thrown; it records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << f.Was << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), f.Meldung) << f.Was;
        }
    }
}

} // namespace
} // namespace brisomat
