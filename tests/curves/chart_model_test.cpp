// What the chart shows as data: German amounts and durations, ticks at sensible steps,
// the interval list that stands in for the colours, the pointer read-out.
#include "curves/chart_model.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(ChartTexts, GermanNumbers) {
    EXPECT_EQ(EuroText(100000), "0,10 \x80");
    EXPECT_EQ(EuroText(1234567), "1,23 \x80");
    EXPECT_EQ(EuroText(5000, 3), "0,005 \x80");
    // 4.995 euros lies halfway between two cents; the text rounds up and carries into the whole
    // euros.
    EXPECT_EQ(EuroText(4995000), "5,00 \x80");
    EXPECT_EQ(DauerText(90), "1:30 min");
    EXPECT_EQ(DauerText(5), "0:05 min");
    // From an hour on, the text changes to hours and minutes: 5400 s are 90 minutes, so 1:30 h.
    EXPECT_EQ(DauerText(5400), "1:30 h");
    EXPECT_EQ(KurzeDauer(3661), "1:01:01");
}

TEST(ChartAxes, TicksAtSensibleSteps) {
    // One cost for each second from 0 to 600, hence 601 entries for ten minutes.
    const std::vector<std::int64_t> kurz(601, 420000);
    const TDiagramm d = DauerDiagramm({kurz}, {"A"}, {"01011"}, -1);
    ASSERT_EQ(d.XStriche.size(), 6u); // every two minutes up to ten
    EXPECT_EQ(d.XStriche[1].Text, "2:00 min");
    EXPECT_EQ(d.YStriche[1].Text, "0,10 \x80");
    // The axis ends on a tick: 0.42 is raised to the next multiple of the 0.10 step.
    EXPECT_EQ(d.YBis, 500000);

    const std::vector<std::int64_t> lang(14401, 9000000);
    const TDiagramm l = DauerDiagramm({lang}, {"A"}, {"01011"}, 99999);
    EXPECT_EQ(l.XStriche[1].Text, "0:30 h");
    EXPECT_EQ(l.YStriche[1].Text, "2,00 \x80");
    EXPECT_EQ(l.Marke, -1); // beyond the axis
}

TEST(ChartIntervals, ListedAsTextAndReadUnderThePointer) {
    std::vector<std::int64_t> a(121), b(121);
    for (std::size_t s = 0; s <= 120; ++s) {
        // a is cheaper up to 60 s, b from 61 to 105 s, and from 106 s both cost 0.30.
        a[s] = s <= 60 ? 100000 : 300000;
        b[s] = s <= 105 ? 200000 : 300000;
    }
    const TDiagramm d = DauerDiagramm({a, b}, {"Amselfon", "Igelruf"}, {"01011", "01022"}, 90);
    // The literals break after \x96 because a hex escape would take the following digits as part
    // of itself.
    EXPECT_EQ(BereichsText(d.Bereiche, d.Reihen, d.Art), "0:01\x96"
                                                         "1:00 Amselfon; 1:01\x96"
                                                         "1:45 Igelruf; 1:46\x96"
                                                         "2:00 Amselfon = Igelruf");
    // The first seconds of the second and third intervals; the start of the first is not a change.
    EXPECT_EQ(d.Wechsel, (std::vector<int>{61, 106}));
    EXPECT_EQ(d.Marke, 90);
    EXPECT_EQ(Ablesung(d, 90),
              "1:30 min: Amselfon 0,300 \x80; Igelruf 0,200 \x80; g\xFCnstigst: Igelruf");
}

TEST(ChartIntervals, ByStartTimeMergeWhileTheSameProviderIsCheapest) {
    TUhrzeitVerlauf v;
    v.Anbieter = {0, 1};
    for (int m = 0; m < 24 * 60; m += 60)
        v.Zeiten.push_back({m, {m < 8 * 60 ? 1 : 3, 2}, {m < 8 * 60 ? 0 : 1}});
    const TDiagramm d = UhrzeitDiagramm(v, {"Nacht", "Tag"}, {"", ""}, 60);
    // The 24 hourly entries shrink to two ranges, and a range ends one minute before the next
    // begins.
    EXPECT_EQ(BereichsText(d.Bereiche, d.Reihen, d.Art), "0:00\x96"
                                                         "7:59 Nacht; 8:00\x96"
                                                         "23:59 Tag");
    EXPECT_EQ(d.XStriche.back().Text, "24:00");
}

} // namespace
} // namespace brisomat
