// The lines of the short information and the rows of its tariff grid.
#include "data/convert.hpp"
#include "info/short_info.hpp"
#include "info/tariff_grid.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

using TZeilen = std::vector<std::string>;

// A fixed-network provider in which the two services vary and everything else is set, so that
// differences in the text come from the services alone.
TAnbieterDaten Festnetz(bool callByCall, bool preSelection) {
    TAnbieterDaten d;
    d.Name = "Alpha";
    d.Netzvorwahl = "01011";
    d.Anmeldung = true;
    d.CallByCall = callByCall;
    d.PreSelection = preSelection;
    TAnbieterAngaben& a = d.Angaben.Aendern();
    a.Homepage = "www.alpha.example";
    a.Hotline = "0800 1";
    a.Besonderheiten = "Nur ISDN";
    return d;
}

TEST(KurzinfoFestnetz, ServiceLinesOnlyWhenSetAndNotesMoveUp) {
    const TZeilen kopf{"Alpha", "www.alpha.example", "01011", "0800 1", "ist erforderlich!"};
    const struct {
        bool CallByCall, PreSelection;
        TZeilen Dienste;
    } faelle[] = {
        {true, true, {"Call-by-Call", "Pre-Selection"}},
        {true, false, {"Call-by-Call"}},
        {false, true, {"Pre-Selection"}},
        {false, false, {}},
    };
    // The expected text is the five head lines, the services that are set, an empty line and the
    // notes. With both services the notes are entry 8, with none entry 6: a missing service leaves
    // no gap.
    for (const auto& f : faelle) {
        TZeilen erwartet = kopf;
        erwartet.insert(erwartet.end(), f.Dienste.begin(), f.Dienste.end());
        erwartet.insert(erwartet.end(), {"", "Nur ISDN"});
        EXPECT_EQ(KurzinfoFestnetz(Festnetz(f.CallByCall, f.PreSelection)), erwartet)
            << f.CallByCall << f.PreSelection;
    }
}

TEST(KurzinfoFestnetz, EmptyNotesStillTakeTheirLine) {
    TAnbieterDaten d = Festnetz(false, false);
    d.Anmeldung = false;
    d.Angaben.Aendern().Besonderheiten = "";
    // Goes through Kurzinfo, which takes both kinds of provider; as Internet is not set, the
    // fixed-network lines are expected.
    const TZeilen zeilen = Kurzinfo(d);
    // Five head lines, the separator and the empty notes make seven. ASSERT ends the test on a
    // wrong size, because the lines below read entries 4 and 6.
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[4], "ist nicht erforderlich!");
    EXPECT_EQ(zeilen[6], "");
}

// An internet provider for the tests of charge, base fee, free hours and notes. Entgelt goes into
// the tariff line, the other three into the provider's details.
TAnbieterDaten Internet(const std::string& entgelt, const std::string& grundgebuehr,
                        int freistunden, const std::string& besonderheiten = {}) {
    TAnbieterDaten d;
    d.Internet = true;
    d.Name = "Netz";
    d.Tarife = {TTarife{"60#60", entgelt, "01#0024#0.01#", "01#0024#0.01#", ""}};
    TAnbieterAngaben& a = d.Angaben.Aendern();
    a.Homepage = "http://netz.example/";
    a.Einwahlnummer = "019300000";
    a.Benutzername = "netz";
    a.Kennwort = "netz";
    a.Grundgebuehr = grundgebuehr;
    a.Freistunden = freistunden;
    a.Besonderheiten = besonderheiten;
    return d;
}

TEST(KurzinfoInternet, PublishedAccessThenChargeFeeHoursAndNotes) {
    // The empty last entry separates the access data from the lines about costs, so it belongs to
    // the fixed part.
    const TZeilen kopf{
        "Netz", "http://netz.example/", "019300000", "ist nicht erforderlich!", "netz", "netz", ""};
    // The library's text is in Windows-1252, one byte for each character: FC is "ü", E4 is "ä" and
    // 80 is the euro sign.
    const std::string keineExtrakosten =
        "Es werden keine Extrakosten f\xFCr die Einwahl berechnet.";
    // The base fee is written as fee, "#", hours. With "4.95#10" the 10 hours are included in the
    // fee; with "0#20" there is no fee and the 20 hours are a minimum use; hours of 0 add no line.
    // A plain "0" is accepted without "#", and the hours then come from Freistunden.
    const struct {
        const char* Entgelt;
        const char* Grundgebuehr;
        int Freistunden;
        const char* Besonderheiten;
        TZeilen Rest;
    } faelle[] = {
        {"0", "0", 0, "", {keineExtrakosten}},
        {"0.06", "0", 0, "", {"Pro Einwahl werden 0.06 \x80 berechnet."}},
        {"", "0", 0, "", {"Pro Einwahl werden  \x80 berechnet."}},
        {"0",
         "4.95#10",
         0,
         "",
         {keineExtrakosten, "Die Grundgeb\xFChr pro Monat betr\xE4gt 4.95 \x80.",
          "In der Grundgeb\xFChr sind 10 Freistunden enthalten."}},
        {"0",
         "9.90#0",
         0,
         "",
         {keineExtrakosten, "Die Grundgeb\xFChr pro Monat betr\xE4gt 9.90 \x80."}},
        {"0",
         "0#20",
         0,
         "",
         {keineExtrakosten, "Die Mindestnutzung betr\xE4gt 20 Stunden pro Monat."}},
        {"0", "0#0", 0, "", {keineExtrakosten}},
        {"0",
         "0",
         5,
         "Flatrate",
         {keineExtrakosten, "Es sind 5 Freistunden enthalten.", "Flatrate"}},
    };
    for (const auto& f : faelle) {
        TZeilen erwartet = kopf;
        erwartet.insert(erwartet.end(), f.Rest.begin(), f.Rest.end());
        // The charge is put in as text and not converted, so an empty one is no error: it leaves
        // two blanks before the euro sign.
        EXPECT_EQ(Kurzinfo(Internet(f.Entgelt, f.Grundgebuehr, f.Freistunden, f.Besonderheiten)),
                  erwartet)
            << f.Entgelt << " / " << f.Grundgebuehr << " / " << f.Freistunden;
    }
}

TEST(KurzinfoInternet, BaseFeeThatIsNoNumberStopsWithTheConversionError) {
    // Both parts have to be numbers: "x#10" fails at the fee, "4.95#" at the empty hours. The
    // message names the text that was refused, which shows the part it came from.
    const struct {
        const char* Grundgebuehr;
        const char* Meldung;
    } faelle[] = {
        {"20", "'' is not a valid floating point value"}, // no "#": the fee part is empty
        {"x#10", "'x' is not a valid floating point value"},
        {"4.95#", "'' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
    };
    for (const auto& f : faelle) {
        try {
            KurzinfoInternet(Internet("0", f.Grundgebuehr, 0));
            // Reached when nothing was thrown; without it, a base fee accepted by mistake would
            // pass unnoticed. The loop goes on with the next case.
            ADD_FAILURE() << f.Grundgebuehr << " was read";
        } catch (const EConvertError& e) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(e.what(), f.Meldung) << f.Grundgebuehr;
        }
    }
}

// The order matters as well as the words, since the captions are returned as a plain list. Both
// lists have seven entries.
TEST(KurzinfoBeschriftungen, TheInternetCaptionsReplaceTheFixedNetworkOnes) {
    EXPECT_EQ(KurzinfoBeschriftungen(false),
              (TZeilen{"Telefongesellschaft", "Homepage", "Netzvorwahl", "Hotline", "Anmeldung",
                       "Tarif", "Besonderheiten"}));
    EXPECT_EQ(KurzinfoBeschriftungen(true),
              (TZeilen{"Internetanbieter", "Homepage", "Einwahlnummer", "Anmeldung", "Benutzername",
                       "Kennwort", "Besonderheiten"}));
}

TEST(TarifRaster, OneRowPerBandPerMinuteOrPerUnit) {
    using Z = TTarifzeitZeile;
    // After a first field that shows up in no row, a band text holds pairs of hours and value:
    // "0818#0.05#" is 8 to 18 o'clock at 0.05. With "0#0.12" as Takt, the price is 0.12 and the
    // band's value is the seconds of a unit; in the other cases the value is the price per minute,
    // rounded to four decimals, so 0.00005 becomes 0.0001.
    const struct {
        const char* Band;
        const char* Takt;
        std::vector<Z> Zeilen;
    } faelle[] = {
        {"07#0008#0.02#0818#0.05#1824#0.03#",
         "60#60",
         {Z{"---", "0 Uhr", "8 Uhr", "0.0200", "Minute"},
          Z{"---", "8 Uhr", "18 Uhr", "0.0500", "Minute"},
          Z{"---", "18 Uhr", "24 Uhr", "0.0300", "Minute"}}},
        {"01#0024#90#", "0#0.12", {Z{"---", "0 Uhr", "24 Uhr", "0.12", "90 Sek."}}},
        {"01#0024#0.049#", "1#1", {Z{"---", "0 Uhr", "24 Uhr", "0.0490", "Minute"}}},
        {"01#0024#0.00005#", "60#1", {Z{"---", "0 Uhr", "24 Uhr", "0.0001", "Minute"}}},
        // The last value without its "#" still ends the band.
        {"01#0024#0.1", "60#60", {Z{"---", "0 Uhr", "24 Uhr", "0.1000", "Minute"}}},
        {"01#", "60#60", {}},
        {"", "60#60", {}},
    };
    for (const auto& f : faelle) {
        const TTarifraster raster = TarifRaster(f.Band, f.Takt);
        EXPECT_EQ(raster.Zeilen, f.Zeilen) << f.Band;
        // A text without a band, even an empty one, gives no rows and is not an error.
        EXPECT_EQ(raster.Fehler, "") << f.Band;
    }
}

TEST(TarifRaster, BandThatIsNotUnderstoodKeepsTheRowsBeforeIt) {
    // Hours are read two characters at a time, so "x824" fails at "x8", and "0" fails at the empty
    // closing hour. A row is added once its hours and value are read: "0008##" has good hours but
    // no value and leaves no row.
    const struct {
        const char* Band;
        std::size_t Zeilen;
        const char* Fehler;
    } faelle[] = {
        {"01#0008#0.02#0824#abc#", 1, "'abc' is not a valid floating point value"},
        {"01#0008#0.02#x824#0.05#", 1, "'x8' is not a valid integer value"},
        {"01#0008##", 0, "'' is not a valid floating point value"},
        {"01#0", 0, "'' is not a valid integer value"},
    };
    for (const auto& f : faelle) {
        const TTarifraster raster = TarifRaster(f.Band, "60#60");
        // The rows and the error are returned together, so a caller can show the readable part and
        // still report the fault.
        EXPECT_EQ(raster.Zeilen.size(), f.Zeilen) << f.Band;
        EXPECT_EQ(raster.Fehler, f.Fehler) << f.Band;
    }
}

TEST(KurzinfoTarifindex, ZoneItemsNoSelectionAndInternet) {
    const std::pair<int, int> festnetz[] = {{-1, 2}, {0, 9}, {1, 0}, {3, 2}, {7, 6}};
    for (const auto& [eintrag, zeile] : festnetz)
        EXPECT_EQ(KurzinfoTarifindex(false, eintrag), zeile) << eintrag;
    for (const int eintrag : {-1, 0, 3, 7})
        EXPECT_EQ(KurzinfoTarifindex(true, eintrag), 0) << eintrag;
}

} // namespace
} // namespace brisomat
