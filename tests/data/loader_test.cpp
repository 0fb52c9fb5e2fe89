/*
 * Tests how the text lines of three streams become lists of fixed-line providers, Internet
 * providers and countries. ZeilenTeilen cuts a text into lines; the readers then work by position
 * in blocks of 100 lines, by records that end with a star, or line by line. The fixed-line and
 * country readers also take today's date as yyyymmdd text, which decides which dated entries
 * apply. Faulty entries are dropped without an error, and the tests check that the entries around
 * them still come out right.
 */
#include "data/loader.hpp"
#include "fixtures/data_fixture.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

using fixture::TFestnetzBlock;
using fixture::TZeilen;
using fixture::Verbinden;

TEST(Zeilen, EveryLineEndAndTheNulByte) {
    EXPECT_EQ(ZeilenTeilen("a\r\nb\rc\nd"), (TZeilen{"a", "b", "c", "d"}));
    EXPECT_EQ(ZeilenTeilen("a\r\n\r\nb\r\n"), (TZeilen{"a", "", "b"}));
    // CR LF is one line end, but LF CR counts as two and leaves an empty line between them.
    EXPECT_EQ(ZeilenTeilen("a\n\rb"), (TZeilen{"a", "", "b"}));
    // The explicit length 7 keeps the NUL byte inside the string. The text ends there, so c and d
    // never become lines.
    EXPECT_EQ(ZeilenTeilen(std::string("a\nb\0c\nd", 7)), (TZeilen{"a", "b"}));
    EXPECT_EQ(ZeilenTeilen(""), TZeilen{});
    EXPECT_EQ(ZeilenTeilen(" x "), TZeilen{" x "}); // no trimming
}

TEST(Festnetz, FieldsOfABlock) {
    TFestnetzBlock block;
    block.NummerName = "7#Deutsche Telekom";
    block.Entgelt = "0.05#1";
    TZeilen z = block.Zeilen();
    z[5] = "Notiz";
    z[6] = "1";
    z[7] = "2";
    z[8] = "1";
    z[12] = "010";
    z[19] = "20261201";
    z[33] = "60#1";
    const TFestnetzAnbieter liste = FestnetzAnbieterAusZeilen(z, "20261216");
    ASSERT_EQ(liste.Count(), 1);
    const TAnbieterDaten& d = liste.Eintrag(0);
    EXPECT_EQ(d.Nummer, 7);
    EXPECT_EQ(d.Name, "Deutsche Telekom (ISDN)");
    EXPECT_EQ(d.Netzvorwahl, "01011");
    EXPECT_EQ(d.Angaben->Besonderheiten, "Notiz");
    EXPECT_TRUE(d.Anmeldung);
    EXPECT_TRUE(d.Regional);
    EXPECT_TRUE(d.Merker);
    EXPECT_FALSE(d.CallByCall);
    EXPECT_TRUE(d.PreSelection);
    EXPECT_FALSE(d.Aktiv);
    EXPECT_FALSE(d.Internet);
    EXPECT_EQ(liste.GetDatenstand(), "20261201");
    // The last of the ten, index 9, is the tariff for local calls, which the next test examines.
    ASSERT_EQ(d.Tarife.size(), 10u);
    EXPECT_EQ(d.Tarife[3].Takt, "60#60");
    EXPECT_EQ(d.Tarife[3].Entgelt, "0.05#1");
    EXPECT_EQ(d.Tarife[3].Werktag, "07#0008#0.02#0818#0.05#1824#0.03#");
    EXPECT_EQ(d.Tarife[8], TTarife{});
    EXPECT_EQ(d.AuslandTakt, "60#1"); // line 39 empty: line 33
    z[39] = "1#1";
    EXPECT_EQ(FestnetzAnbieterAusZeilen(z, "20261216").Eintrag(0).AuslandTakt, "1#1");
}

TEST(Festnetz, LocalTariffOrDefaultWithItsOwnBlockNumber) {
    TFestnetzBlock mitOrt;
    mitOrt.NummerName = "1#Mit";
    mitOrt.OrtBand = "0024#0.04#";
    mitOrt.Entgelt = "0.1";
    TFestnetzBlock weg;
    weg.NummerName = "2#Weg";
    weg.Zurueckgezogen = true;
    TFestnetzBlock ohneOrt;
    ohneOrt.NummerName = "3#Ohne";
    ohneOrt.Entgelt = "0.1";
    const TFestnetzAnbieter liste = FestnetzAnbieterAusZeilen(
        Verbinden({mitOrt.Zeilen(), weg.Zeilen(), ohneOrt.Zeilen()}), "20261216");
    ASSERT_EQ(liste.Count(), 2);
    // With a local band of its own, the block's fee is kept and the band gets the two-digit block
    // number in front: 01# and 0024#0.04#.
    EXPECT_EQ(liste.Eintrag(0).Tarife[9],
              (TTarife{"60#60", "0.1", "01#0024#0.04#", "01#0024#0.04#", ""}));
    // The withdrawn block still counts: the third block gets "03", and no fee.
    EXPECT_EQ(liste.Eintrag(1).Name, "Ohne");
    // Without a local band the default covers the whole day, 0024, at price 0, and the block's fee
    // of 0.1 is not taken over.
    EXPECT_EQ(liste.Eintrag(1).Tarife[9], (TTarife{"60#60", "", "03#0024#0#", "03#0024#0#", ""}));
}

TEST(Festnetz, IncompleteAndFaultyBlocks) {
    EXPECT_EQ(FestnetzAnbieterAusZeilen({}, "20261216").Count(), 0);
    TZeilen kurz = TFestnetzBlock().Zeilen();
    // One line short of a full block, which is enough to lose the provider.
    kurz.resize(99);
    const TFestnetzAnbieter keiner = FestnetzAnbieterAusZeilen(kurz, "20261216");
    EXPECT_EQ(keiner.Count(), 0);
    EXPECT_EQ(keiner.GetDatenstand(), "");
    // The data date stands at index 19, and 19 lines end at index 18, so there is no date to read.
    kurz.resize(19);
    EXPECT_EQ(FestnetzAnbieterAusZeilen(kurz, "20261216").GetDatenstand(), "");

    TFestnetzBlock kaputt;
    kaputt.NummerName = "x1#Kaputt"; // not a number: the block is skipped
    const TFestnetzAnbieter liste = FestnetzAnbieterAusZeilen(
        Verbinden({kaputt.Zeilen(), TFestnetzBlock().Zeilen()}), "20261216");
    // Reading goes on at the next block boundary, so a bad number costs one provider and not the
    // rest of the list.
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Eintrag(0).Name, "Alpha");
}

// Two provider blocks followed by the given patch lines.
TFestnetzAnbieter MitPatch(const TZeilen& patch, const std::string& heute) {
    TFestnetzBlock zweiter;
    zweiter.NummerName = "2#Beta";
    return FestnetzAnbieterAusZeilen(
        Verbinden({TFestnetzBlock().Zeilen(), zweiter.Zeilen(), patch}), heute);
}

TEST(Patch, SimpleEntryHitsThreeZonesSingleOnlyOne) {
    // Line 14 (from 1) is the Takt of zone block 0; plain entries also hit blocks 1 and 2.
    const TFestnetzAnbieter plain =
        MitPatch({"[20260101*20301231]", "14*1#1", "0.09", ""}, "20261216");
    const auto& t = plain.Eintrag(0).Tarife;
    EXPECT_EQ(t[0].Takt, "1#1");
    EXPECT_EQ(t[0].Entgelt, "0.09");
    EXPECT_EQ(t[1].Takt, "1#1");
    EXPECT_EQ(t[2].Entgelt, "0.09");
    EXPECT_EQ(t[3].Takt, "60#60");
    EXPECT_EQ(t[9].Takt, "1#1"); // local calls share the near zone's Takt line

    const TFestnetzAnbieter einzeln =
        MitPatch({"[20260101*20301231]", "M114*30#1", "", ""}, "20261216");
    EXPECT_EQ(einzeln.Eintrag(1).Tarife[0].Takt, "30#1");
    EXPECT_EQ(einzeln.Eintrag(1).Tarife[0].Entgelt, "");
    EXPECT_EQ(einzeln.Eintrag(1).Tarife[1].Takt, "60#60");
    EXPECT_EQ(einzeln.Eintrag(0).Tarife[0].Takt, "60#60");
}

TEST(Patch, DateRangeWithBothEnds) {
    // The first and the last day belong to the range. On the day before and the day after, the
    // block keeps its own 60#60.
    const TZeilen patch{"[20050101*20051231]", "M14*1#1", "x", ""};
    for (const char* heute : {"20050101", "20051231"})
        EXPECT_EQ(MitPatch(patch, heute).Eintrag(0).Tarife[0].Takt, "1#1") << heute;
    for (const char* heute : {"20041231", "20060101"})
        EXPECT_EQ(MitPatch(patch, heute).Eintrag(0).Tarife[0].Takt, "60#60") << heute;
}

TEST(Patch, LaterSectionOverridesFaultyEntriesAreSkipped) {
    // On 20261216 the first and third sections apply in the order they stand, so the Takt becomes
    // 1#1 and then 30#1. The section for the year 2000 would set 6#1 but is passed over.
    const TZeilen patch{"[20260101*20301231]",
                        "M14*1#1",
                        "a",
                        "",
                        "[20000101*20001231]",
                        "M14*6#1",
                        "b",
                        "",
                        "[20260101*20301231]",
                        "M14*30#1",
                        "c",
                        "ohne Stern",
                        "d", // no "*": skipped
                        "M999*1#1",
                        "e", // beyond the stream: skipped
                        "M0*1#1",
                        "f",          // line numbers count from 1
                        "M24*90#90"}; // runs past the end: dropped
    // The stream has 200 block lines and 18 patch lines, so position 999 has no line to change.
    // The last entry lacks its second line.
    const TFestnetzAnbieter liste = MitPatch(patch, "20261216");
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Eintrag(0).Tarife[0].Takt, "30#1");
    EXPECT_EQ(liste.Eintrag(0).Tarife[0].Entgelt, "c");
    EXPECT_EQ(liste.Eintrag(0).Tarife[1].Takt, "60#60");
}

TEST(Internet, RecordsWithAndWithoutSundayLine) {
    // Everything up to and including the first star is header, however many lines that is.
    const TZeilen zeilen = Verbinden({{"Kopf 1", "Kopf 2", "*"},
                                      fixture::InternetSatz("1", "Netz", "Tag", "01#0024#0.005#"),
                                      fixture::InternetSatz("2", "Netz", "Nacht"),
                                      fixture::InternetSatz("3", "Web", "")});
    const TInternetAnbieter liste = InternetAnbieterAusZeilen(zeilen);
    ASSERT_EQ(liste.Count(), 3);
    const TAnbieterDaten& d = liste.Eintrag(0);
    EXPECT_TRUE(d.Internet);
    EXPECT_EQ(d.Nummer, 1);
    EXPECT_EQ(d.Angaben->Namenszusatz, "Tag");
    EXPECT_EQ(d.Angaben->Einwahlnummer, "019300000");
    EXPECT_EQ(d.Angaben->Benutzername, "user");
    EXPECT_EQ(d.Angaben->Kennwort, "pass");
    EXPECT_EQ(d.Angaben->Homepage, "www.example.net");
    ASSERT_EQ(d.Tarife.size(), 1u);
    EXPECT_EQ(d.Tarife[0],
              (TTarife{"60#1", "0", "1#0024#0.01#", "1#0024#0.008#", "01#0024#0.005#"}));
    // The Sunday line is optional. Without it Sonntag stays empty, and the next record must still
    // begin at the right line, which the name Web below confirms.
    EXPECT_EQ(liste.Eintrag(1).Tarife[0].Sonntag, "");
    EXPECT_EQ(liste.Eintrag(2).Name, "Web");
    EXPECT_EQ(liste.GetDatenstand(), "");
}

TEST(Internet, HeaderWithoutStarAndCutRecord) {
    // Without a star the header never ends, so no record is found.
    EXPECT_EQ(InternetAnbieterAusZeilen({"Kopf", "1"}).Count(), 0);
    TZeilen zeilen = Verbinden({{"*"},
                                fixture::InternetSatz("1", "A", ""),
                                fixture::InternetSatz("x", "B", ""),
                                fixture::InternetSatz("3", "C", "")});
    zeilen.resize(zeilen.size() - 5); // the last record is cut
    const TInternetAnbieter liste = InternetAnbieterAusZeilen(zeilen);
    ASSERT_EQ(liste.Count(), 1); // "x" is no number, the cut record is dropped
    EXPECT_EQ(liste.Eintrag(0).Name, "A");
    // The last record may end without its "*".
    TZeilen ohneStern = Verbinden({{"*"}, fixture::InternetSatz("1", "A", "")});
    ohneStern.pop_back();
    EXPECT_EQ(InternetAnbieterAusZeilen(ohneStern).Count(), 1);
}

TEST(Laender, CountryLinesAndDatedAlternatives) {
    // The 0049 line ahead of Afghanistan is not taken as a country, and the last check, which has
    // no Afghanistan line, yields none at all.
    const TZeilen zeilen{"01#0024#0.1",
                         "0049#Euro 1#Vorher",
                         "0093#Welt 4#Afghanistan",
                         "01#0024#0.5#[20050101*20051231]01#0024#0.4#",
                         "0043#Euro 1#\xD6sterreich",
                         "kein[Ende",
                         "00#kurz",
                         "0041",
                         "[20260101*20301231]02#0024#0.2#",
                         "letzte[20050101*20301231]x"};
    // Inside the range the text after the bracket replaces the line, outside it the text before
    // the bracket stays. The price is thus 0.4 on both end days of 2005 and 0.5 on 20060101.
    for (const char* heute : {"20050101", "20051231", "20060101"}) {
        const TAusland a = LaenderAusZeilen(zeilen, heute);
        ASSERT_EQ(a.Laender.size(), 4u) << heute;
        EXPECT_EQ(a.Zeilen[3], std::string(heute) == "20060101" ? "01#0024#0.5#" : "01#0024#0.4#");
    }
    const TAusland a = LaenderAusZeilen(zeilen, "20261216");
    EXPECT_EQ(a.Laender[0].Zeile, 2);
    EXPECT_EQ(a.Laender[0].Vorwahl, "0093");
    EXPECT_EQ(a.Laender[0].Zone, "Welt 4");
    EXPECT_EQ(a.Laender[1].Name, "\xD6sterreich");
    // Two fields are read as code and name, which leaves the zone empty. A line without any #
    // still yields a country, but with code and name empty.
    EXPECT_EQ(a.Laender[2].Vorwahl, "00");
    EXPECT_EQ(a.Laender[2].Zone, "");
    EXPECT_EQ(a.Laender[2].Name, "kurz");
    EXPECT_EQ(a.Laender[3].Vorwahl, "");
    EXPECT_EQ(a.Laender[3].Name, "");
    // An opening bracket without a closing one is no date range, so the line stays as it is.
    EXPECT_EQ(a.Zeilen[5], "kein[Ende");
    EXPECT_EQ(a.Zeilen[8], "02#0024#0.2#");
    EXPECT_EQ(a.Zeilen[9], "letzte[20050101*20301231]x"); // the last line is never examined
    EXPECT_EQ(a.Zeilen[0], "01#0024#0.1");
    // Countries refer to their line by index, so every line keeps its place, even those that yield
    // no country.
    EXPECT_EQ(a.Zeilen.size(), zeilen.size());
    EXPECT_TRUE(LaenderAusZeilen({"0043#Euro 1#A", "x"}, "20261216").Laender.empty());
}

} // namespace
} // namespace brisomat
