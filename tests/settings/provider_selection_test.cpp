/*
 * Checks the lists in which a user picks providers and the rules that set the marks in them.
 * FestnetzListen and InternetListe build sorted entries that carry the index of their provider,
 * FestnetzRegel and InternetRegel change the marks in those lists, and AuswahlUebernehmen writes
 * the marks back to the providers by index. The Besteht functions judge one provider by a single
 * criterion: prefix, billing step or base fee. Results are mostly compared as text, with "*" after
 * a selected entry.
 */
#include "settings/provider_selection.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// These flags decide which lists a provider appears in; with none set, as for "Keine", it appears
// in no list.
struct TArt {
    bool CallByCall = false, PreSelection = false, Regional = false;
};
constexpr TArt CbC{true, false, false};
constexpr TArt Pre{false, true, false};
constexpr TArt Reg{false, false, true};

// The defaults pass both filters and need no registration, so a case names just the property it
// tests.
TAnbieterDaten Festnetz(const std::string& name, TArt art, bool aktiv = false,
                        const std::string& netzvorwahl = "01011",
                        const std::string& takt4 = "60#60", bool anmeldung = false) {
    TAnbieterDaten a;
    a.Name = name;
    a.CallByCall = art.CallByCall;
    a.PreSelection = art.PreSelection;
    a.Regional = art.Regional;
    a.Aktiv = aktiv;
    a.Netzvorwahl = netzvorwahl;
    a.Anmeldung = anmeldung;
    a.Tarife.resize(TarifzeilenFestnetz, TTarife{"1#1", "", "", "", ""});
    a.Tarife[4].Takt = takt4;
    return a;
}

std::vector<std::string> Texte(const TAuswahlListe& liste) {
    std::vector<std::string> t;
    for (const auto& e : liste)
        t.push_back(e.Text + (e.Ausgewaehlt ? "*" : ""));
    return t;
}

TEST(ListenTest, EachProviderInItsListsSortedWithItsSelection) {
    const TFestnetzAnbieter festnetz({
        Festnetz("zeta", CbC, true),
        Festnetz("Beta", {true, false, true}),           // call-by-call and regional
        Festnetz("\xC4rger", {false, true, true}, true), // pre-selection and regional
        Festnetz("Keine", {}),
        Festnetz("Alpha", {true, true, false}),
        Festnetz("Omega", Reg, true),
    });
    const TFestnetzListen l = FestnetzListen(festnetz);
    // Beta is also call-by-call but does not appear here: the regional flag keeps it out of this
    // list. It does not do so for pre-selection, where \xC4rger is listed as well as under
    // Regional.
    EXPECT_EQ(Texte(l.Callbycall), (std::vector<std::string>{"Alpha", "zeta*"}));
    EXPECT_EQ(Texte(l.Preselect), (std::vector<std::string>{"Alpha", "\xC4rger*"}));
    // \xC4rger comes after Omega, so its first letter is not sorted like an A.
    EXPECT_EQ(Texte(l.Regional), (std::vector<std::string>{"Beta", "Omega*", "\xC4rger*"}));
    // Anbieter is the position in the unsorted provider list: zeta is second here but was passed
    // first, so its index is 0.
    EXPECT_EQ(l.Callbycall[1].Anbieter, 0);
    EXPECT_EQ(l.Regional[2].Anbieter, 2);
}

TEST(ListenTest, InternetEntryWithNameSuffix) {
    TAnbieterDaten a, b;
    a.Name = "Netz";
    a.Angaben.Aendern().Namenszusatz = "Tag";
    a.Aktiv = true;
    b.Name = "Netz";
    const TAuswahlListe l = InternetListe(TInternetAnbieter({a, b}));
    EXPECT_EQ(Texte(l), (std::vector<std::string>{"Netz", "Netz (Tag)*"}));
    // The plain "Netz" sorts first although it was passed second, so entry 0 points to provider 1.
    EXPECT_EQ(l[0].Anbieter, 1);
}

TEST(ListenTest, EqualNamedProvidersEachKeepTheirOwnSelection) {
    TFestnetzAnbieter festnetz({Festnetz("Gamma", CbC, true), Festnetz("Gamma", CbC, false)});
    TFestnetzListen l = FestnetzListen(festnetz);
    ASSERT_EQ(Texte(l.Callbycall), (std::vector<std::string>{"Gamma*", "Gamma"}));
    l.Callbycall[0].Ausgewaehlt = false;
    l.Callbycall[1].Ausgewaehlt = true;
    // The marks are assigned by index. A search by name would find the same provider for both
    // entries, and the swapped marks could not arrive correctly.
    AuswahlUebernehmen(festnetz, l);
    EXPECT_FALSE(festnetz.IsAktiv(0));
    EXPECT_TRUE(festnetz.IsAktiv(1));
}

TEST(ListenTest, ProviderInTwoListsFollowsTheLastWritten) {
    TFestnetzAnbieter festnetz({Festnetz("Delta", {false, true, true})});
    TFestnetzListen l = FestnetzListen(festnetz);
    l.Preselect[0].Ausgewaehlt = true;
    l.Regional[0].Ausgewaehlt = false;
    // Delta is in two lists with opposite marks. Regional is written after Preselect, so its mark
    // stands in both rounds.
    AuswahlUebernehmen(festnetz, l);
    EXPECT_FALSE(festnetz.IsAktiv(0));
    l.Preselect[0].Ausgewaehlt = false;
    l.Regional[0].Ausgewaehlt = true;
    AuswahlUebernehmen(festnetz, l);
    EXPECT_TRUE(festnetz.IsAktiv(0));
}

TEST(AnbieterTestsTest, Prefix0190) {
    // The text must begin with 0190. "0190" alone is enough, "019" is too short, and "00190" has
    // the digits one place too late.
    const std::pair<const char*, bool> faelle[] = {{"019001", true}, {"0190", true},
                                                   {"019", false},   {"", false},
                                                   {"01013", false}, {"00190", false}};
    for (const auto& [vorwahl, erwartet] : faelle)
        EXPECT_EQ(Besteht0190Test(Festnetz("X", CbC, false, vorwahl)), erwartet) << vorwahl;
}

TEST(AnbieterTestsTest, PerMinuteOrBetterOnTariffLine4) {
    // Both numbers around the "#" must lie between 1 and 60, so "60#1" passes while "61#1" and
    // "60#120" fail. Leading zeros do not matter: "060#60" passes, but "00#60" is zero and fails.
    // A sign, a missing number or anything after the second number fails too.
    const std::pair<const char*, bool> faelle[] = {
        {"1#1", true},     {"60#60", true},   {"60#1", true},  {"30#30", true},
        {"1#60", true},    {"0#3600", false}, {"61#1", false}, {"60#120", false},
        {"120#60", false}, {"60", false},     {"#60", false},  {"60#", false},
        {"a#1", false},    {"60#60#", false}, {"+1#1", false}, {"", false},
        {"060#60", true},  {"0060#001", true}, {"00#60", false}, {"060#061", false}};
    for (const auto& [takt, erwartet] : faelle)
        EXPECT_EQ(BestehtMinutentaktTest(Festnetz("X", CbC, false, "01011", takt)), erwartet)
            << takt;
    TAnbieterDaten ohneZeile4 = Festnetz("X", CbC);
    ohneZeile4.Tarife.resize(4);
    EXPECT_FALSE(BestehtMinutentaktTest(ohneZeile4));
    TAnbieterDaten nurAndereZeileFein = Festnetz("X", CbC, false, "01011", "120#120");
    nurAndereZeileFein.Tarife[2].Takt = "1#1";
    EXPECT_FALSE(BestehtMinutentaktTest(nurAndereZeileFein));
}

TEST(AnbieterTestsTest, NoBaseFeeOnlyForExactlyZero) {
    // The comparison is with the text "0", not its numeric value, so "00" fails and so does an
    // empty fee.
    const std::pair<const char*, bool> faelle[] = {
        {"0", true}, {"0#10", false}, {"00", false}, {"", false}, {"5", false}};
    for (const auto& [gebuehr, erwartet] : faelle) {
        TAnbieterDaten a;
        a.Angaben.Aendern().Grundgebuehr = gebuehr;
        EXPECT_EQ(BestehtGrundgebuehrTest(a), erwartet) << gebuehr;
    }
}

// Call-by-call: Normal, N0190 (0190 prefix), Anmeld (registration), Grob (coarse billing);
// one pre-selection and one regional provider. Start selection: "*" marks.
class FestnetzRegelTest : public ::testing::Test {
protected:
    // The start vectors follow this order: Normal is index 0 and Reg is index 5. N0190 fails the
    // 0190 test, Grob fails the per-minute test with "120#60", and Anmeld is the one that needs
    // registration.
    TFestnetzAnbieter Anbieter{{
        Festnetz("Normal", CbC),
        Festnetz("N0190", CbC, false, "019002"),
        Festnetz("Anmeld", CbC, false, "01012", "60#60", true),
        Festnetz("Grob", CbC, false, "01013", "120#60"),
        Festnetz("Pre", Pre),
        Festnetz("Reg", Reg),
    }};

    // The lists after the rule, as "Anmeld* Grob N0190 Normal* | Pre | Reg".
    std::string Nach(int regel, TFestnetzFilter filter, const std::vector<bool>& start) {
        // Several cases run on the same fixture object, so the start marks are set again before
        // the lists are built. The vector needs one value per provider.
        for (int i = 0; i < Anbieter.Count(); ++i)
            Anbieter.SetAktiv(i, start[static_cast<std::size_t>(i)]);
        TFestnetzListen l = FestnetzListen(Anbieter);
        FestnetzRegel(l, Anbieter, regel, filter);
        std::string text;
        for (const TAuswahlListe* liste : {&l.Callbycall, &l.Preselect, &l.Regional}) {
            // The bar goes before the second and third list. This relies on the first list having
            // entries, as it does with these providers.
            if (!text.empty())
                text += "|";
            for (const auto& e : *liste)
                text += " " + e.Text + (e.Ausgewaehlt ? "*" : "");
        }
        return text;
    }
};

TEST_F(FestnetzRegelTest, RulesAndFilters) {
    // The mixed start selects Normal, N0190 and Pre.
    const std::vector<bool> keiner(6, false), alle(6, true),
        gemischt{true, true, false, false, true, false};
    const TFestnetzFilter ohne{}, f0190{true, false}, fTakt{false, true}, beide{true, true};
    // A filter takes marks away and adds none: with RegelIndividuell the mixed start loses N0190
    // under f0190, and an empty start stays empty. The two nationwide rules ignore the start marks
    // and clear Pre and Reg. With both filters, RegelBundesweitOhneAnmeldung leaves Normal alone,
    // as Anmeld falls to the rule, N0190 and Grob to the filters.
    const struct {
        int Regel;
        TFestnetzFilter Filter;
        // The cases refer to the vectors declared above instead of copying them.
        const std::vector<bool>& Start;
        const char* Erwartet;
    } faelle[] = {
        {RegelIndividuell, ohne, gemischt, " Anmeld Grob N0190* Normal*| Pre*| Reg"},
        {RegelIndividuell, f0190, gemischt, " Anmeld Grob N0190 Normal*| Pre*| Reg"},
        {RegelIndividuell, f0190, keiner, " Anmeld Grob N0190 Normal| Pre| Reg"},
        {RegelIndividuell, fTakt, alle, " Anmeld* Grob N0190* Normal*| Pre*| Reg*"},
        {RegelAlleBundesweit, ohne, alle, " Anmeld* Grob* N0190* Normal*| Pre| Reg"},
        {RegelAlleBundesweit, f0190, keiner, " Anmeld* Grob* N0190 Normal*| Pre| Reg"},
        {RegelBundesweitOhneAnmeldung, ohne, alle, " Anmeld Grob* N0190* Normal*| Pre| Reg"},
        {RegelBundesweitOhneAnmeldung, beide, keiner, " Anmeld Grob N0190 Normal*| Pre| Reg"},
        {RegelAlleAnbieter, ohne, keiner, " Anmeld* Grob* N0190* Normal*| Pre*| Reg*"},
        {RegelAlleAnbieter, fTakt, keiner, " Anmeld* Grob N0190* Normal*| Pre*| Reg*"},
        {RegelKeiner, beide, alle, " Anmeld Grob N0190 Normal| Pre| Reg"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Nach(f.Regel, f.Filter, f.Start), f.Erwartet)
            << "Regel " << f.Regel << " 0190 " << f.Filter.Ohne0190 << " Takt " << f.Filter.MinTakt;
}

TEST(InternetRegelTest, Rules) {
    TAnbieterDaten frei, anmeldung, grundgebuehr;
    frei.Name = "Frei";
    frei.Angaben.Aendern().Grundgebuehr = "0";
    anmeldung.Name = "Anmeldung";
    anmeldung.Anmeldung = true;
    anmeldung.Angaben.Aendern().Grundgebuehr = "0";
    grundgebuehr.Name = "Gebuehr";
    grundgebuehr.Angaben.Aendern().Grundgebuehr = "0#10";
    // This is the one active provider, so its mark shows whether a rule keeps or clears an earlier
    // choice: RegelInternetOhneGrundgebuehr clears it because "0#10" is not exactly "0".
    grundgebuehr.Aktiv = true;
    const TInternetAnbieter internet({frei, anmeldung, grundgebuehr});
    const std::pair<int, const char*> faelle[] = {
        {RegelIndividuell, " Anmeldung Frei Gebuehr*"},
        {RegelInternetOhneAnmeldung, " Anmeldung Frei* Gebuehr*"},
        {RegelInternetOhneGrundgebuehr, " Anmeldung* Frei* Gebuehr"},
        {RegelInternetAlle, " Anmeldung* Frei* Gebuehr*"},
        {RegelInternetKeiner, " Anmeldung Frei Gebuehr"},
    };
    for (const auto& [regel, erwartet] : faelle) {
        // The list is built anew for each case, so every rule starts from the same marks and not
        // from the result of the rule before.
        TAuswahlListe l = InternetListe(internet);
        InternetRegel(l, internet, regel);
        std::string text;
        for (const auto& e : l)
            text += " " + e.Text + (e.Ausgewaehlt ? "*" : "");
        EXPECT_EQ(text, erwartet) << regel;
    }
}

} // namespace
} // namespace brisomat
