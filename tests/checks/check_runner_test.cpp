// Running checks against a small data container: rounding of expected costs, the data
// and the clock of a case's date, cases that cannot be priced, the report's lines.
#include "checks/check_file.hpp"
#include "checks/check_runner.hpp"
#include "container/zbstreams.hpp"
#include "data/loader.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// The small data set; Alpha (prefix 01011) bills per second, and from 2026 to 2030 a
// patch section sets its long-distance weekday price to 0.10 all day.
TZbStreams Daten() {
    std::vector<TStreamEintrag> streams = fixture::KleinerDatensatz();
    fixture::TFestnetzBlock alpha;
    alpha.Takt = "1#1";
    fixture::TZeilen anbieter = fixture::Verbinden({alpha.Zeilen()});
    anbieter[19] = "20261201";
    for (const char* zeile : {"[20260101*20301231]", "M36*01#0024#0.10#", "01#0024#0.10#", ""})
        anbieter.push_back(zeile);
    streams[0].Daten = fixture::StreamText(anbieter);
    TZbStreams container;
    container.LoadFromBytes(ContainerSchreiben(streams, true, ""));
    return container;
}

// Wednesday, 16 December 2026.
const TFesteUhr Uhr(TZeitpunkt{2026, 12, 16, 12, 0, 0});

TEST(CheckRunner, ComparesAtTheDecimalsOfTheExpectedCost) {
    struct Fall {
        const char* Erwartet;
        bool Bestanden;
    };
    // 150 s on a day before the patch section: 2.5 x 0.05 = 0.125.
    const Fall faelle[] = {
        {"0.125", true}, {"0.125000", true},  {"0.13", true}, {"0.1", true},
        {"0.12", false}, {"0.125001", false}, {"0.2", false}, {"00.125", true},
    };
    const TZbStreams daten = Daten();
    for (const Fall& f : faelle) {
        const std::string text =
            std::string("Alpha;3;0;10:00:00;0:2:30;") + f.Erwartet + ";1980-01-02\n";
        const TPruefBericht bericht = Pruefen(text, daten, Uhr);
        EXPECT_EQ(bericht.Bestanden(), f.Bestanden) << f.Erwartet;
        EXPECT_EQ(bericht.Anzahl, 1);
    }
}

TEST(CheckRunner, TakesDataAndClockFromTheCaseDate) {
    const TZbStreams daten = Daten();
    // Undated: the clock's day lies in the patch section, as does the dated 2030 case;
    // 2031 has the stream's own 0.05. 60 s at 10 o'clock.
    const TPruefBericht bericht = Pruefen("Alpha;3;0;10:00:00;0:1:0;0.10\n"
                                          "01011;3;0;10:00:00;0:1:0;0.10;2030-12-31\n"
                                          "Alpha;3;0;10:00:00;0:1:0;0.05;2031-01-01\n"
                                          // Web's Sunday table (0.005) only on a Sunday.
                                          "Web;8;2;10:00:00;0:1:0;0.005;2026-12-20\n"
                                          "Web;8;2;10:00:00;0:1:0;0.008;2026-12-21\n",
                                          daten, Uhr);
    EXPECT_EQ(bericht.Anzahl, 5);
    EXPECT_TRUE(bericht.Fehlschlaege.empty()) << bericht.Fehlschlaege.front();
    EXPECT_EQ(bericht.Zusammenfassung(), "checks: 5, failed: 0");
}

TEST(CheckRunner, ReportsFailuresWithTheCaseExpectedAndGot) {
    const TZbStreams daten = Daten();
    const TPruefBericht bericht = Pruefen("# head\n"
                                          "Alpha ; 3 ; 0 ; 10:00:00 ; 0:1:0 ; 0.09 # wrong\n"
                                          "Nobody;3;0;10:00:00;0:1:0;0.1\n"
                                          "Alpha;Atlantis;0;10:00:00;0:1:0;0.1\n"
                                          "Web;3;0;10:00:00;0:1:0;0.1\n"
                                          "Alpha;3;0;10:00:00;0:1:0\n",
                                          daten, Uhr);
    EXPECT_EQ(bericht.Fehlschlaege,
              (std::vector<std::string>{
                  "line 2\tAlpha;3;0;10:00:00;0:1:0\t0.09\t0.100000",
                  "line 3\tNobody;3;0;10:00:00;0:1:0\t0.1\tno provider named 'Nobody'",
                  "line 4\tAlpha;Atlantis;0;10:00:00;0:1:0\t0.1\tno country named 'Atlantis'",
                  // Internet providers are looked for in zone 8 only.
                  "line 5\tWeb;3;0;10:00:00;0:1:0\t0.1\tno provider named 'Web'"}));
    EXPECT_EQ(bericht.Formfehler,
              (std::vector<std::string>{"line 6: needs 6 or 7 fields separated by ';', not 5"}));
    EXPECT_EQ(bericht.Zusammenfassung(), "checks: 5, failed: 5");
}

TEST(CheckRunner, FailsEveryCaseOnDataWithoutProviders) {
    TZbStreams leer;
    leer.LoadFromBytes(ContainerSchreiben({{"Pruefungen", "x"}}, false, ""));
    const TPruefBericht bericht = Pruefen("Alpha;3;0;10:00:00;0:1:0;0.1\n", leer, Uhr);
    ASSERT_EQ(bericht.Fehlschlaege.size(), 1u);
    EXPECT_NE(bericht.Fehlschlaege[0].find("holds no usable provider data"), std::string::npos);
}

TEST(CheckRunner, ADamagedTariffTextFailsTheCaseWithTheConversionError) {
    std::vector<TStreamEintrag> streams = fixture::KleinerDatensatz();
    fixture::TFestnetzBlock alpha;
    alpha.Takt = "60#x";
    fixture::TZeilen anbieter = alpha.Zeilen();
    anbieter[19] = "20261201";
    streams[0].Daten = fixture::StreamText(anbieter);
    TZbStreams daten;
    daten.LoadFromBytes(ContainerSchreiben(streams, false, ""));
    const TPruefBericht bericht = Pruefen("Alpha;3;0;10:00:00;0:1:0;0.05\n", daten, Uhr);
    ASSERT_EQ(bericht.Fehlschlaege.size(), 1u);
    EXPECT_NE(bericht.Fehlschlaege[0].find("'x' is not a valid"), std::string::npos)
        << bericht.Fehlschlaege[0];
}

// The desktop program's loader reads the three streams it knows and leaves the checks
// alone: a file with the fourth stream gives the same lists.
TEST(CheckRunner, AFourStreamFileLoadsAsTheThreeStreamFileDoes) {
    const std::vector<TStreamEintrag> drei = fixture::KleinerDatensatz();
    std::vector<TStreamEintrag> vier = drei;
    vier.push_back({StreamPruefungen, "Alpha;3;0;10:00:00;0:1:0;0.05\n"});
    TZbStreams a, b;
    a.LoadFromBytes(ContainerSchreiben(drei, true, ""));
    b.LoadFromBytes(ContainerSchreiben(vier, true, ""));
    const TDatenbestand alt = DatenbestandAusContainer(a, "20261216");
    const TDatenbestand neu = DatenbestandAusContainer(b, "20261216");
    ASSERT_FALSE(neu.KeineDaten());
    EXPECT_EQ(neu.Festnetz.Count(), alt.Festnetz.Count());
    EXPECT_EQ(neu.Internet.Count(), alt.Internet.Count());
    EXPECT_EQ(neu.Laender.Zeilen, alt.Laender.Zeilen);
    EXPECT_EQ(neu.Festnetz.GetDatenstand(), "20261201");
}

} // namespace
} // namespace brisomat
