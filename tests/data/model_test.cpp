/*
 * Pins down the records and lists that hold a provider's data. Short texts are cut to a fixed
 * capacity, and a record's tariff lines and details are shared between copies until one of them
 * writes. Aenderungen lists ways of writing to a record. Each is run on a copy and on an original,
 * and Abbild turns the records into strings that show whether the change leaked. The later tests
 * cover the tariff list as a container, the lookups by name with their different answers for a
 * missing name, and the mapping from tariff areas to tariff indexes.
 */
#include "data/loader.hpp"
#include "data/model.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace brisomat {
namespace {

// The suffix is written through Aendern even when it is empty, so a record built here has details
// of its own and no longer reads the shared empty instance.
TAnbieterDaten Anbieter(const std::string& name, const std::string& zusatz = {}) {
    TAnbieterDaten d;
    d.Name = name;
    d.Angaben.Aendern().Namenszusatz = zusatz;
    return d;
}

// Name holds 50 bytes and Netzvorwahl 10, so the 13 digits "0101234567890" are stored as
// "0101234567" without an error. Besonderheiten has no such limit at 300 bytes.
TEST(Kurztext, IsCutToCapacityWhenStored) {
    TAnbieterDaten d;
    d.Name = std::string(60, 'x');
    d.Netzvorwahl = "0101234567890";
    d.Angaben.Aendern().Besonderheiten = std::string(300, 'y');
    EXPECT_EQ(d.Name.size(), 50u);
    EXPECT_EQ(d.Netzvorwahl, "0101234567");
    EXPECT_EQ(d.Angaben->Besonderheiten.size(), 300u);
}

// Windows-1252 bytes from 0x80 up are cut like any other byte.
TEST(Kurztext, KeepsTheFirstTenBytesOfEveryLength) {
    // Eleven bytes, so that its pieces of 9 and 10, the whole and the doubled text lie below, at
    // and above the capacity of ten.
    const std::string hoch = "\x80\xE4\xF6\xFC\xDF\xC4\xD6\xDC\xFF\x9F\xA0";
    for (const std::string& text :
         {std::string(), std::string("0"), std::string(9, 'x'), std::string(10, 'x'),
          std::string(11, 'x'), hoch.substr(0, 9), hoch.substr(0, 10), hoch, hoch + hoch}) {
        const std::string erwartet = text.substr(0, 10);
        const TKurzText<10> gebaut(text), ausCString(text.c_str());
        // The old value already fills all ten bytes. Assigning a shorter text must therefore also
        // shorten the length, or the rest of "alter Text" would show up behind the new one.
        TKurzText<10> zugewiesen = "alter Text, lang";
        zugewiesen = text;
        for (const TKurzText<10>& k : {gebaut, ausCString, zugewiesen}) {
            EXPECT_EQ(k.view(), erwartet) << text;
            EXPECT_EQ(k.str(), erwartet) << text;
            EXPECT_EQ(std::string(k), erwartet) << text;
            EXPECT_EQ(k.size(), erwartet.size()) << text;
            EXPECT_EQ(k.empty(), erwartet.empty()) << text;
        }
    }
}

TEST(Kurztext, ComparesAndJoinsOnlyItsText) {
    TKurzText<10> kurz = "0101234567";
    kurz = "010"; // bytes of the longer text stay behind the end and must not count
    const TKurzText<10> gleich = "010";
    const TKurzText<10> anders = "0100";
    EXPECT_TRUE(kurz == gleich);
    EXPECT_FALSE(kurz == anders);
    EXPECT_TRUE(kurz == std::string("010"));
    EXPECT_TRUE(std::string("010") == kurz);
    // This is the text stored before the shorter one. Its bytes may still lie in the buffer, so a
    // comparison that ignored the length could wrongly succeed.
    EXPECT_FALSE(kurz == std::string("0101234567"));
    EXPECT_TRUE(kurz == "010");
    EXPECT_TRUE("010" == kurz);
    // A mere prefix is not equal either, so the lengths have to agree in both directions.
    EXPECT_FALSE(kurz == "01");
    EXPECT_TRUE(kurz != "0100");
    EXPECT_TRUE(TKurzText<10>() == "");
    EXPECT_EQ(kurz + "#" + std::string("x") + gleich, "010#x010");
    EXPECT_EQ(std::string("<") + kurz + ">", "<010>");
}

// One change of each kind, made once to a copy and once to the original.
const std::pair<const char*, std::function<void(TAnbieterDaten&)>> Aenderungen[] = {
    {"Name", [](TAnbieterDaten& d) { d.Name = "anders"; }},
    {"Netzvorwahl", [](TAnbieterDaten& d) { d.Netzvorwahl = "01099"; }},
    {"operator[]", [](TAnbieterDaten& d) { d.Tarife[1].Takt = "1#1"; }},
    {"at", [](TAnbieterDaten& d) { d.Tarife.at(0).Werktag = "01#0024#0.09#"; }},
    {"iterator",
     [](TAnbieterDaten& d) {
         // Iterating by non-const reference counts as writing. The list must have separated from
         // its copies before the loop hands out a reference, because the assignment to Entgelt
         // goes straight into the line.
         for (TTarife& t : d.Tarife)
             t.Entgelt = "0.1";
     }},
    {"push_back",
     [](TAnbieterDaten& d) {
         d.Tarife.push_back({"30#30", "", "", "", ""});
     }},
    {"assign", [](TAnbieterDaten& d) { d.Tarife.assign(3, {}); }},
    {"resize", [](TAnbieterDaten& d) { d.Tarife.resize(1); }},
    {"list",
     [](TAnbieterDaten& d) {
         d.Tarife = {TTarife{"1#1", "", "", "", ""}};
     }},
    {"Angaben", [](TAnbieterDaten& d) { d.Angaben.Aendern().Besonderheiten = "anders"; }},
    {"AuslandTakt", [](TAnbieterDaten& d) { d.AuslandTakt = "1#1"; }},
};

// The changes above rely on this shape. Two lines make the indexes 0 and 1 valid and let resize(1)
// really remove something, and the filled details give the change to Besonderheiten something
// shared to separate from.
TAnbieterDaten Muster() {
    TAnbieterDaten d = Anbieter("Muster");
    d.Netzvorwahl = "01012";
    d.Tarife = {TTarife{"60#1", "0.05", "01#0008#0.02#0818#0.05#1824#0.03#", "01#0024#0.02#", ""},
                TTarife{"60#60", "", "01#0024#0.04#", "01#0024#0.03#", ""}};
    d.Angaben.Aendern().Besonderheiten = std::string(300, 'y');
    d.AuslandTakt = "60#60";
    return d;
}

// Every text a record carries, in one string to compare.
std::string Abbild(const TAnbieterDaten& d) {
    std::string a = d.Name + "|" + d.Netzvorwahl + "|" + d.AuslandTakt + "|" +
                    d.Angaben->Namenszusatz + "|" + d.Angaben->Besonderheiten;
    for (const TTarife& t : d.Tarife)
        a +=
            "|" + t.Takt + "," + t.Entgelt + "," + t.Werktag + "," + t.Wochenende + "," + t.Sonntag;
    // The number of lines closes the string, so lists of different length differ in it as well as
    // in their lines.
    return a + "|" + std::to_string(d.Tarife.size());
}

// The first half writes to a copy while the list and a second copy still share its data. The
// second half writes to the original while a copy exists. Both directions matter, since a holder
// that separates only when it is itself the copy would pass the first half alone.
TEST(Anbieterkopie, AChangeShowsOnlyInTheRecordChanged) {
    const std::string vorher = Abbild(Muster());
    for (const auto& [was, aendern] : Aenderungen) {
        // Built anew in each round, so that a change that did leak could not disturb the rounds
        // after it.
        const TFestnetzAnbieter liste({Muster()});
        TAnbieterDaten kopie = liste.GetDaten(0);
        const TAnbieterDaten andere = kopie;
        aendern(kopie);
        EXPECT_NE(Abbild(kopie), vorher) << was;
        EXPECT_EQ(Abbild(liste.Eintrag(0)), vorher) << was;
        EXPECT_EQ(Abbild(andere), vorher) << was;

        TAnbieterDaten original = Muster();
        const TAnbieterDaten zweite = original;
        aendern(original);
        EXPECT_EQ(Abbild(zweite), vorher) << was;
        // The same change must give the same result whichever side it was made on, so separating
        // must carry over all the unchanged content.
        EXPECT_EQ(Abbild(original), Abbild(kopie)) << was;
    }
}

// A copy shares the lines and the details instead of copying them, as long as it only reads.
TEST(Anbieterkopie, SharesTheLinesAndDetails) {
    const TFestnetzAnbieter liste({Muster()});
    const TAnbieterDaten kopie = liste.GetDaten(0);
    const TAnbieterDaten zweite = kopie;
    // Equal addresses prove that the line is the same object, which equal texts would not. The
    // records are const so that the reading overloads are chosen, as a writing access is allowed
    // to separate them.
    EXPECT_EQ(&kopie.Tarife[1], &liste.Eintrag(0).Tarife[1]);
    EXPECT_EQ(&kopie.Tarife.at(1), &zweite.Tarife.at(1));
    EXPECT_EQ(&*kopie.Tarife.begin(), &*liste.Eintrag(0).Tarife.begin());
    EXPECT_EQ(&*zweite.Angaben, &*liste.Eintrag(0).Angaben);
}

// Reading the details of a record that never had any is reading one empty instance, which
// no record holds; moving a record moves its details and leaves the other empty.
TEST(Anbieterkopie, DetailsReadEmptyUntilWrittenAndMoveWithTheRecord) {
    TAnbieterDaten leer, auchLeer;
    EXPECT_EQ(&*leer.Angaben, &*auchLeer.Angaben);
    EXPECT_TRUE(leer.Angaben->Homepage.empty());
    EXPECT_TRUE(leer.Angaben->Besonderheiten.empty());
    EXPECT_EQ(leer.Angaben->Freistunden, 0);

    leer.Angaben.Aendern().Homepage = "www.example.net";
    // The address is kept to follow these details through both moves below. If it stays the same,
    // they were handed over and not copied.
    const TAnbieterAngaben* eigene = &*leer.Angaben;
    EXPECT_NE(eigene, &*auchLeer.Angaben);
    EXPECT_TRUE(auchLeer.Angaben->Homepage.empty());
    // Held once, the details are changed in place.
    EXPECT_EQ(&leer.Angaben.Aendern(), eigene);

    TAnbieterDaten ziel = std::move(leer);
    EXPECT_EQ(&*ziel.Angaben, eigene);
    EXPECT_EQ(ziel.Angaben->Homepage, "www.example.net");
    // After the move the source reads the shared empty instance again, the same one that auchLeer
    // still reads.
    EXPECT_EQ(&*leer.Angaben, &*auchLeer.Angaben);
    auchLeer = std::move(ziel);
    EXPECT_EQ(&*auchLeer.Angaben, eigene);
}

TEST(Tarifliste, BehavesLikeTheVectorItStandsFor) {
    TTarifliste liste;
    EXPECT_TRUE(liste.empty());
    EXPECT_EQ(liste.begin(), liste.end());
    // as_const selects the reading overload and the next line the writing one. The bounds check
    // has to be in both.
    EXPECT_THROW(std::as_const(liste).at(0), std::out_of_range);
    EXPECT_THROW(liste.at(0), std::out_of_range);
    liste.resize(2);
    liste.push_back({"1#1", "", "", "", ""});
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[2].Takt, "1#1");
    EXPECT_EQ(std::as_const(liste).front(), TTarife{});
    EXPECT_THROW(liste.at(3), std::out_of_range);
    // Filled in another way than liste, from a vector of two default lines plus one, to show that
    // equality goes by content and not by shared storage.
    TTarifliste gleich = std::vector<TTarife>(2);
    gleich.push_back({"1#1", "", "", "", ""});
    EXPECT_TRUE(liste == gleich);
    gleich[0].Sonntag = "x";
    EXPECT_FALSE(liste == gleich);
    liste.assign(0, {});
    EXPECT_TRUE(liste.empty());
    EXPECT_TRUE(liste == TTarifliste());
    // What is moved from holds no lines, and says so.
    TTarifliste ziel = std::move(gleich);
    EXPECT_EQ(ziel.size(), 3u);
    EXPECT_TRUE(gleich.empty());
    EXPECT_THROW(std::as_const(gleich).at(0), std::out_of_range);
    // A list that was moved from can be assigned again and then works as before.
    gleich = std::move(ziel);
    EXPECT_EQ(gleich.size(), 3u);
    EXPECT_TRUE(ziel.empty());
}

TEST(Anbieterliste, IndexOfFirstMatchElseLastIndex) {
    // "A" is there twice and the first one counts. "C" sits at the last index, 3, which is also
    // the answer for a missing name, so a caller cannot tell the two apart. An empty list gives -1
    // by the same rule.
    TFestnetzAnbieter liste({Anbieter("A"), Anbieter("B"), Anbieter("A"), Anbieter("C")});
    EXPECT_EQ(liste.IndexOf("A"), 0);
    EXPECT_EQ(liste.IndexOf("C"), 3);
    EXPECT_EQ(liste.IndexOf("fehlt"), 3);
    EXPECT_EQ(TFestnetzAnbieter().IndexOf("A"), -1);
}

TEST(Anbieterliste, InternetIndexOfWithNameSuffix) {
    // Without a bracket only the name is compared, so "Netz" finds the "Tag" record at 0. With
    // one, the suffix decides, so "Netz (Nacht)" finds 1.
    TInternetAnbieter liste({Anbieter("Netz", "Tag"), Anbieter("Netz", "Nacht"), Anbieter("Web")});
    EXPECT_EQ(liste.IndexOf("Netz (Nacht)"), 1);
    EXPECT_EQ(liste.IndexOf("Netz"), 0);
    // With a bracket every record is compared in its display form, "Web ()" included.
    EXPECT_EQ(liste.IndexOf("Web (x)"), 2);
    EXPECT_EQ(liste.IndexOf("Web"), 2);
}

// Unlike IndexOf, the lookup by display name tells "not found" apart from the last record.
TEST(DataSet, ProviderByDisplayNameOrMinusOne) {
    // "Netz" is at 1 in the fixed-line list and at 0 in the internet list, so a lookup that used
    // the wrong list would show. "Web (x)" gives -1 here, where IndexOf gives the last index.
    TDatenbestand daten;
    daten.Festnetz = TFestnetzAnbieter({Anbieter("A"), Anbieter("Netz")});
    daten.Internet =
        TInternetAnbieter({Anbieter("Netz", "Tag"), Anbieter("Netz", "Nacht"), Anbieter("Web")});
    const struct {
        bool Internet;
        const char* Name;
        int Index;
    } faelle[] = {
        {false, "Netz", 1},        {false, "fehlt", -1}, {false, "Netz (Tag)", -1},
        {true, "Netz (Nacht)", 1}, {true, "Netz", 0},    {true, "Web", 2},
        {true, "Web (x)", -1},     {true, "A", -1},      {true, "Netz (Abend)", -1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(daten.AnbieterIndex(f.Internet, f.Name), f.Index) << f.Name;
    EXPECT_EQ(&daten.Liste(true), &daten.Internet);
    EXPECT_EQ(&daten.Liste(false), &daten.Festnetz);
    EXPECT_EQ(TDatenbestand().AnbieterIndex(false, "A"), -1);
}

TEST(Anbieterliste, GetDatenIsACopyAndSetAktuellChecksBounds) {
    TFestnetzAnbieter liste({Anbieter("A"), Anbieter("B")});
    TAnbieterDaten kopie = liste.GetDaten(1);
    kopie.Name = "geaendert";
    // Adding a line to the copy must separate it from the list first, so the record in the list
    // still has no lines afterwards.
    kopie.Tarife.push_back({});
    EXPECT_EQ(liste.GetDaten(1).Name, "B");
    EXPECT_TRUE(liste.GetDaten(1).Tarife.empty());
    liste.SetAktuell(1);
    // With two records the valid indexes are 0 and 1. Both 2 and -1 are ignored without an error,
    // and the selection stays at 1.
    liste.SetAktuell(2);
    liste.SetAktuell(-1);
    EXPECT_EQ(liste.GetAktuell(), 1);
    liste.SetAktiv(0, true);
    EXPECT_TRUE(liste.IsAktiv(0));
    EXPECT_FALSE(liste.IsAktiv(1));
}

TEST(Tarifbereich, MappingToTarifindex) {
    // The result is not simply the area minus one. Area 0 maps to 9, areas 1 to 7 map to 0 to 6,
    // and area 8 maps to 8, so 7 does not occur.
    const int erwartet[TarifbereichAnzahl] = {9, 0, 1, 2, 3, 4, 5, 6, 8};
    for (int bereich = 0; bereich < TarifbereichAnzahl; ++bereich)
        EXPECT_EQ(TarifindexAusBereich(bereich), erwartet[bereich]) << bereich;
}

} // namespace
} // namespace brisomat
