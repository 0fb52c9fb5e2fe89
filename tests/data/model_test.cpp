#include "data/loader.hpp"
#include "data/model.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TAnbieterDaten Anbieter(const std::string& name, const std::string& zusatz = {}) {
    TAnbieterDaten d;
    d.Name = name;
    d.Namenszusatz = zusatz;
    return d;
}

TEST(Kurztext, IsCutToCapacityWhenStored) {
    TAnbieterDaten d;
    d.Name = std::string(60, 'x');
    d.Netzvorwahl = "0101234567890";
    d.Besonderheiten = std::string(300, 'y');
    EXPECT_EQ(d.Name.size(), 50u);
    EXPECT_EQ(d.Netzvorwahl, "0101234567");
    EXPECT_EQ(d.Besonderheiten.size(), 300u);
}

TEST(Anbieterliste, IndexOfFirstMatchElseLastIndex) {
    TFestnetzAnbieter liste({Anbieter("A"), Anbieter("B"), Anbieter("A"), Anbieter("C")});
    EXPECT_EQ(liste.IndexOf("A"), 0);
    EXPECT_EQ(liste.IndexOf("C"), 3);
    EXPECT_EQ(liste.IndexOf("fehlt"), 3);
    EXPECT_EQ(TFestnetzAnbieter().IndexOf("A"), -1);
}

TEST(Anbieterliste, InternetIndexOfWithNameSuffix) {
    TInternetAnbieter liste({Anbieter("Netz", "Tag"), Anbieter("Netz", "Nacht"), Anbieter("Web")});
    EXPECT_EQ(liste.IndexOf("Netz (Nacht)"), 1);
    EXPECT_EQ(liste.IndexOf("Netz"), 0);
    // With a bracket every record is compared in its display form, "Web ()" included.
    EXPECT_EQ(liste.IndexOf("Web (x)"), 2);
    EXPECT_EQ(liste.IndexOf("Web"), 2);
}

// Unlike IndexOf, the lookup by display name tells "not found" apart from the last record.
TEST(DataSet, ProviderByDisplayNameOrMinusOne) {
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
    kopie.Tarife.push_back({});
    EXPECT_EQ(liste.GetDaten(1).Name, "B");
    EXPECT_TRUE(liste.GetDaten(1).Tarife.empty());
    liste.SetAktuell(1);
    liste.SetAktuell(2);
    liste.SetAktuell(-1);
    EXPECT_EQ(liste.GetAktuell(), 1);
    liste.SetAktiv(0, true);
    EXPECT_TRUE(liste.IsAktiv(0));
    EXPECT_FALSE(liste.IsAktiv(1));
}

TEST(Tarifbereich, MappingToTarifindex) {
    const int erwartet[TarifbereichAnzahl] = {9, 0, 1, 2, 3, 4, 5, 6, 8};
    for (int bereich = 0; bereich < TarifbereichAnzahl; ++bereich)
        EXPECT_EQ(TarifindexAusBereich(bereich), erwartet[bereich]) << bereich;
}

} // namespace
} // namespace brisomat
