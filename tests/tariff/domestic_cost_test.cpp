// Domestic calls and internet sessions (KostenInland) and the one-piece hourly cost
// (KostenStunde).
#include "data/convert.hpp"
#include "tariff/call_cost.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

constexpr const char* Band = "07#0008#0.02#0818#0.05#1824#0.03#";

// 2026-12-16 is a Wednesday; the days after it run to Sunday the 20th.
TFesteUhr Uhr(int tag) {
    return TFesteUhr(TZeitpunkt{2026, 12, tag, 12, 0, 0});
}
const TFesteUhr Mittwoch = Uhr(16);

// A fixed-network provider whose "Ferngespräche" line is the given one; the other lines
// hold an unreadable Takt code, so reading the wrong line shows.
TAnbieterDaten Anbieter(const TTarife& fern, const std::string& netzvorwahl = "01011") {
    TAnbieterDaten rec;
    rec.Nummer = 1;
    rec.Name = "Alpha";
    rec.Netzvorwahl = netzvorwahl;
    rec.Tarife.assign(TarifzeilenFestnetz, TTarife{"falsch", "", "", "", ""});
    rec.Tarife[TarifindexFern] = fern;
    return rec;
}

TParameter Parameter(int tag, int dauer) {
    TParameter par;
    par.Tag = tag;
    par.Tarifindex = TarifindexFern;
    par.Dauer = dauer;
    return par;
}

struct TInlandFall {
    const char* Takt;
    const char* Entgelt;
    int Tag;
    const char* Zeit;
    int Dauer;
    double Erwartet;
};

TEST(KostenInland, WorkedExamples) {
    const TInlandFall faelle[] = {
        {"60#60", "", 0, "9:00:00", 90, 0.10},
        // first block 60 s, then 30 s raised to the first-block minimum
        {"60#1", "", 0, "9:00:00", 90, 0.10},
        {"60#1", "", 0, "9:00:00", 150, 0.125},
        {"1#60", "", 0, "9:00:00", 60, 1.0 / 60 * 0.05 + 60.0 / 60 * 0.05},
        {"60#60", "", 0, "9:00:00", 0, 0},
        {"60#1", "", 0, "9:00:00", 0, 0.05},
        {"1#1", "0.1", 0, "9:00:00", 0, 0.1},
        // the first stretch ends where the hour ends, on the 60-second grid
        {"60#60", "", 0, "7:59:30", 120, 0.02 + 0.05},
        {"1#1", "", 0, "17:30:00", 7200, 4.20},
        // the first block does not shorten the first stretch: three 60-second blocks
        {"60#1", "", 0, "7:59:50", 90, 0.02 + 0.02 + 0.05},
        // later hours go as two stretches, 3590 s and 10 s, each raised to 60 s at least
        {"60#1", "", 0, "7:59:50", 3710, 0.02 + 0.02 + 3590.0 / 60 * 0.05 + 0.05 + 0.05},
        // a time text with a two-digit hour
        {"60#60", "", 0, "19:00:00", 60, 0.03},
    };
    for (const auto& f : faelle) {
        const TAnbieterDaten rec = Anbieter({f.Takt, f.Entgelt, Band, Band, ""});
        EXPECT_DOUBLE_EQ(KostenInland(f.Zeit, Parameter(f.Tag, f.Dauer), rec, Mittwoch), f.Erwartet)
            << f.Takt << " " << f.Dauer << " s at " << f.Zeit;
    }
}

TEST(KostenInland, FeeForms) {
    struct Fall {
        const char* Entgelt;
        int Tag;
        double Gebuehr;
    };
    const Fall faelle[] = {
        {"", 0, 0},          {"0.05", 0, 0.05}, {"0.05", 1, 0.05}, {"0.05#1", 0, 0.05},
        {"0.05#1", 1, 0},    {"0.05#1", 2, 0},  {"0.05#2", 0, 0},  {"0.05#2", 1, 0.05},
        {"0.05#2", 2, 0.05}, {"0.05#3", 0, 0},  {"0.05#3", 1, 0},
    };
    // One minute at 9 o'clock costs 0.05 on every table; the fee comes on top.
    for (const auto& f : faelle) {
        const TAnbieterDaten rec = Anbieter({"60#60", f.Entgelt, Band, Band, ""});
        EXPECT_DOUBLE_EQ(KostenInland("9:00:00", Parameter(f.Tag, 60), rec, Mittwoch),
                         f.Gebuehr + 0.05)
            << "'" << f.Entgelt << "' on day type " << f.Tag;
    }
}

TEST(KostenInland, InternetEntryTakesTheFeeOfTheFirstLine) {
    TAnbieterDaten rec = Anbieter({"60#60", "", Band, Band, ""});
    rec.Tarife[TarifindexInternet] = rec.Tarife[TarifindexFern];
    rec.Tarife[0].Entgelt = "0.2";
    TParameter par = Parameter(0, 60);
    par.Tarifindex = TarifindexInternet;
    EXPECT_DOUBLE_EQ(KostenInland("9:00:00", par, rec, Mittwoch), 0.2 + 0.05);
}

TEST(KostenInland, TimeUnitProviderChargesStartedUnits) {
    // Four started units of 90 seconds at 0.12.
    const TAnbieterDaten rec =
        Anbieter({"0#0.12", "", "01#0024#90#", "01#0024#90#", ""}, NetzvorwahlZeittakt);
    EXPECT_DOUBLE_EQ(KostenInland("9:00:00", Parameter(0, 300), rec, Mittwoch), 0.48);
}

// Tables that tell the day types apart: working day 0.10, weekend 0.01, Sunday 0.001.
TTarife DreiTabellen(const char* sonntag = "01#0024#0.001#") {
    return {"60#60", "", "01#0024#0.10#", "01#0024#0.01#", sonntag};
}

TEST(KostenInland, SundayTableOnlyOnDayTypeTwoOnASunday) {
    struct Fall {
        int Tag;
        int Datum;
        const char* Sonntag;
        double Erwartet;
    };
    const Fall faelle[] = {
        {2, 20, "01#0024#0.001#", 0.001}, // Sunday
        {2, 19, "01#0024#0.001#", 0.01},  // Saturday: weekend table
        {2, 20, "", 0.01},                // no Sunday table: weekend table
        {0, 20, "01#0024#0.001#", 0.10},  // working-day type wins
        {1, 20, "01#0024#0.001#", 0.01},
    };
    for (const auto& f : faelle) {
        const TAnbieterDaten rec = Anbieter(DreiTabellen(f.Sonntag));
        EXPECT_DOUBLE_EQ(KostenInland("9:00:00", Parameter(f.Tag, 60), rec, Uhr(f.Datum)),
                         f.Erwartet)
            << "day type " << f.Tag << " on the " << f.Datum << "th";
    }
}

TEST(KostenInland, MidnightSwitchFollowsTodaysWeekday) {
    struct Fall {
        int Datum;
        int Tag;
        double NachMitternacht;
    };
    const Fall faelle[] = {
        {17, 1, 0.10}, // Thursday: Friday is a working day, whatever the day type
        {18, 0, 0.01}, // Friday: Saturday is weekend
        {19, 1, 0.01}, // Saturday
        {20, 1, 0.10}, // Sunday: Monday is a working day
        {20, 2, 0.10}, // the working-day table outranks the Sunday flag
        {19, 2, 0.01}, // Saturday with the Sunday day type: weekend before and after
    };
    const TAnbieterDaten rec = Anbieter(DreiTabellen());
    for (const auto& f : faelle) {
        const double vorMitternacht = f.Tag == 0                    ? 0.10
                                      : f.Tag == 2 && f.Datum == 20 ? 0.001
                                                                    : 0.01;
        EXPECT_DOUBLE_EQ(KostenInland("23:59:00", Parameter(f.Tag, 120), rec, Uhr(f.Datum)),
                         vorMitternacht + f.NachMitternacht)
            << "day type " << f.Tag << " on the " << f.Datum << "th";
    }
}

TEST(KostenInland, CallOverSeveralDaysWrapsTheHour) {
    // 49 hours from 23:00 at one price per minute: the hour wraps twice.
    const TAnbieterDaten rec = Anbieter({"60#60", "", "01#0024#0.01#", "01#0024#0.01#", ""});
    EXPECT_NEAR(KostenInland("23:00:00", Parameter(0, 49 * 3600), rec, Mittwoch), 49 * 60 * 0.01,
                1e-9);
}

TEST(KostenInland, DamagedDataRaisesConversionErrors) {
    struct Fall {
        TTarife Zeile;
        const char* Netzvorwahl;
        int Tarifindex;
        const char* Meldung;
    };
    const Fall faelle[] = {
        {{"60", "", Band, Band, ""}, "01011", TarifindexFern, "'' is not a valid integer value"},
        {{"0#0.12", "", Band, Band, ""},
         "01011",
         TarifindexFern,
         "'0.12' is not a valid integer value"},
        {{"60#60", "0.05#0", Band, Band, ""},
         "01011",
         TarifindexFern,
         "'0.05#0' is not a valid floating point value"},
        {{"60#60", "0,05", Band, Band, ""},
         "01011",
         TarifindexFern,
         "'0,05' is not a valid floating point value"},
        {{"60#60", "", "07#0008#0.02#", "07#0008#0.02#", ""},
         "01011",
         TarifindexFern,
         "'' is not a valid integer value"},
        {{"0#0.12", "", "01#0024#0#", "01#0024#0#", ""},
         NetzvorwahlZeittakt,
         TarifindexFern,
         "'0#0.12' has a unit length of 0"},
        {{"60#60", "", Band, Band, ""}, "01011", 10, "Tariff line 10 does not exist"},
        {{"60#60", "", Band, Band, ""}, "01011", -1, "Tariff line -1 does not exist"},
        {{"60#60", "", "01#0024#1e308#", "01#0024#1e308#", ""},
         "01011",
         TarifindexFern,
         "The cost is not a finite number"},
    };
    for (const auto& f : faelle) {
        const TAnbieterDaten rec = Anbieter(f.Zeile, f.Netzvorwahl);
        TParameter par = Parameter(0, 600);
        par.Tarifindex = f.Tarifindex;
        try {
            KostenInland("9:00:00", par, rec, Mittwoch);
            ADD_FAILURE() << f.Meldung << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), f.Meldung);
        }
    }
}

TEST(KostenInland, CallBeyondTheIntegerRangeRaisesAConversionError) {
    const TAnbieterDaten rec = Anbieter({"60#60", "", Band, Band, ""});
    try {
        KostenInland("9:00:00", Parameter(0, 2147483647), rec, Mittwoch);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "2147483647 seconds are out of range");
    }
}

TEST(KostenStunde, ChargesTheCallInOnePiece) {
    struct Fall {
        const char* Takt;
        int Stunde;
        int Dauer;
        double Erwartet;
    };
    const Fall faelle[] = {
        {"60#1", 9, 90, 0.075},                // KostenInland: 0.10
        {"1#1", 17, 7200, 7200.0 / 60 * 0.05}, // no switch to 18 o'clock's price
        {"60#60", 9, 61, 0.10},
        {"60#60", 9, 0, 0},
        {"60#1", 9, 0, 0}, // no first block for a call of no length
    };
    for (const auto& f : faelle) {
        TParameter par = Parameter(0, f.Dauer);
        par.Stunde = f.Stunde;
        EXPECT_DOUBLE_EQ(KostenStunde(Anbieter({f.Takt, "", Band, Band, ""}), par), f.Erwartet)
            << f.Takt << " " << f.Dauer << " s";
    }
}

TEST(KostenStunde, DayTypesAndFees) {
    struct Fall {
        const char* Entgelt;
        int Tag;
        double Erwartet;
    };
    // Working days 0.10 a minute, weekend 0.01; one minute.
    const Fall faelle[] = {
        {"0.5#1", 0, 0.10 + 0.5}, {"0.5#1", 1, 0.01},
        {"0.5#1", 2, 0.01 + 0.5}, {"0.5#2", 0, 0.10},
        {"0.5#2", 1, 0.01 + 0.5}, {"0.5#2", 2, 0.01},
        {"0.5#7", 0, 0.10},       {"0.5", 1, 0.01 + 0.5},
        {"0,5", 0, 0.10 + 0.5},   {"", 2, 0.01},
    };
    for (const auto& f : faelle) {
        TTarife zeile = DreiTabellen();
        zeile.Entgelt = f.Entgelt;
        TParameter par = Parameter(f.Tag, 60);
        par.Stunde = 9;
        EXPECT_DOUBLE_EQ(KostenStunde(Anbieter(zeile), par), f.Erwartet)
            << "'" << f.Entgelt << "' on day type " << f.Tag;
    }
}

TEST(KostenStunde, TimeUnitCodesForEveryProvider) {
    TParameter par = Parameter(0, 300);
    par.Stunde = 9;
    const auto kosten = [&](const char* band, const char* entgelt) {
        return KostenStunde(Anbieter({"0#0.12", entgelt, band, band, ""}), par);
    };
    EXPECT_DOUBLE_EQ(kosten("01#0024#90#", ""), 0.48);
    EXPECT_EQ(kosten("01#0024#0#", ""), 0);
    EXPECT_DOUBLE_EQ(kosten("01#0024#0#", "0.1"), 0.1);
}

TEST(KostenStunde, NegativeCostGoesWithoutFee) {
    TParameter par = Parameter(0, 60);
    par.Stunde = 9;
    EXPECT_DOUBLE_EQ(KostenStunde(Anbieter({"60#60", "0.5", "01#0024#-0.05#", "", ""}), par),
                     -0.05);
}

TEST(KostenStunde, DamagedDataRaisesConversionErrors) {
    TParameter par = Parameter(0, 60);
    par.Stunde = 9;
    EXPECT_THROW(KostenStunde(Anbieter({"60#60", "0.5#0", Band, Band, ""}), par), EConvertError);
    EXPECT_THROW(KostenStunde(Anbieter({"60#60", "", "07#0008#0.02#", "", ""}), par),
                 EConvertError);
    EXPECT_THROW(KostenStunde(Anbieter({"6060", "", Band, Band, ""}), par), EConvertError);
    TParameter lang = par;
    lang.Dauer = 600; // ten minutes of 1e308 per minute
    EXPECT_THROW(KostenStunde(Anbieter({"60#60", "", "01#0024#1e308#", "", ""}), lang),
                 EConvertError);
    par.Tarifindex = 12;
    EXPECT_THROW(KostenStunde(Anbieter({"60#60", "", Band, Band, ""}), par), EConvertError);
}

} // namespace
} // namespace brisomat
