/*
 * Checks how settings travel between the file, the options dialog's TOptionen and the running
 * program's TParameter. OptionenLesen fills TOptionen from a TIniDatei and OptionenSchreiben puts
 * it back, while ParameterNachEinstellungen and ParameterAusOptionen set TParameter from the file
 * object or from options already read. AuswahlAnwenden and AuswahlText convert the provider
 * selection from and to a string of 0 and 1. Most tests start with LeereDatei, change keys in that
 * object and read them again without saving; the start preset test reads a real file.
 */
#include "settings/options.hpp"

#include "data/files.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace brisomat {
namespace {

// A settings file that does not exist reads as empty.
TIniDatei LeereDatei() {
    // The folder does not exist either. The tests do not call UpdateFile on this object, so their
    // changes stay in memory.
    return TIniDatei("/nonexistent/brisomat-options/Kalvino.ini");
}

TEST(OptionenTest, WithoutSettingsFileTheDialogDefaults) {
    const TOptionen o = OptionenLesen(LeereDatei());
    EXPECT_EQ(o.Tarifbereich, 0);
    EXPECT_EQ(o.Ausland, 0);
    // The three parts are strings, so one comparison covers hours, minutes and seconds.
    EXPECT_EQ(o.DauerStd + ":" + o.DauerMin + ":" + o.DauerSek, "0:10:1");
    EXPECT_TRUE(o.Farbig && o.Taktung && o.Digitaluhr && o.Auswahl);
    EXPECT_EQ(o.Waehlweg, TWaehlweg::Wahlhilfe);
    EXPECT_EQ(o.Router, "fritz.box");
    EXPECT_TRUE(o.RouterHttps);
    EXPECT_FALSE(o.Anrufmonitor);
    EXPECT_FALSE(o.Fenstergroesse || o.MobilnummernAn || o.Update);
    // A fresh install does not dial the outside-line prefix on its own.
    EXPECT_FALSE(o.Automatisch);
    EXPECT_EQ(o.Prefix, "0");
    EXPECT_EQ(o.Vorwahl, ""); // the zone detection's "ERROR" shows empty
    EXPECT_EQ(o.Daten, "");
    EXPECT_EQ(o.Modem, "/dev/ttyACM0");
}

TEST(OptionenTest, WritesEveryKeyInItsOrder) {
    TIniDatei ini = LeereDatei();
    TOptionen o = OptionenLesen(ini);
    o.Tarifbereich = 8;
    o.Ausland = 12;
    o.DauerStd = "2";
    o.Fenstergroesse = true;
    o.Farbig = false;
    o.Prefix = "";
    o.Vorwahl = "030";
    o.Daten = "/srv/daten/";
    // Starting from an empty object, the keys appear in the order in which OptionenSchreiben
    // writes them, including those still at their defaults. The desktop way is stored twice, as
    // Wahlhilfe=1 and as Waehlweg=Desktop.
    OptionenSchreiben(ini, o);
    EXPECT_EQ(ini.Text(), "[Voreinstellungen]\r\nTarifbereich=8\r\nAusland=12\r\nDauerStd=2\r\n"
                          "DauerMin=10\r\nDauerSek=1\r\n"
                          "[Diverses]\r\nFarbig=0\r\nTaktung=1\r\nDigitaluhr=1\r\n"
                          "Fenstergr\xF6\xDF"
                          "e=1\r\nMobilnummernAn=0\r\nUpdate=0\r\n"
                          "[LCR]\r\nWahlhilfe=1\r\nAuswahl=1\r\nPrefix=\r\nAutomatisch=0\r\n"
                          "Vorwahl=030\r\nModem=/dev/ttyACM0\r\nWaehlweg=Desktop\r\n"
                          "Router=fritz.box\r\nRouterBenutzer=\r\nRouterHTTPS=1\r\n"
                          "RouterTelefon=\r\nAnrufmonitor=0\r\n"
                          "Preiswarnung=1\r\nWarnvorlauf=5\r\nBlockwarnung=0\r\n"
                          "[Verzeichnisse]\r\nDaten=/srv/daten/\r\n");
    const TOptionen gelesen = OptionenLesen(ini);
    EXPECT_EQ(gelesen.Tarifbereich, 8);
    // The key is present with an empty value, so the empty text is kept; the default "0" applies
    // when the key is missing.
    EXPECT_EQ(gelesen.Prefix, "");
    EXPECT_FALSE(gelesen.Farbig);
}

// Missing and empty differ: only a missing key is "no own area code".
TEST(OptionenTest, OwnAreaCodeMissingEmptyOrSet) {
    TIniDatei ini = LeereDatei();
    // OptionenLesen shows a missing Vorwahl as empty text, so code that needs the difference has
    // to ask EigeneVorwahl.
    EXPECT_EQ(EigeneVorwahl(ini), std::nullopt);
    ini.WriteString(Einstellung::Vorwahl, "");
    EXPECT_EQ(EigeneVorwahl(ini), std::optional<std::string>(""));
    ini.WriteString(Einstellung::Vorwahl, "0561");
    EXPECT_EQ(EigeneVorwahl(ini), std::optional<std::string>("0561"));
}

TEST(OptionenTest, TheDialingWayKeepsOldFilesWorking) {
    struct Fall {
        const char* Wahlhilfe; // stored values, nullptr: missing
        const char* Weg;
        TWaehlweg Erwartet;
    };
    // A known name in Waehlweg wins over the older Wahlhilfe switch: "1" with "Modem" still gives
    // Leitung. If the name is missing or unknown, like "Fax", the switch decides: "0" gives
    // Leitung, and "1" or no value gives Wahlhilfe.
    const Fall faelle[] = {
        {nullptr, nullptr, TWaehlweg::Wahlhilfe},
        {"1", nullptr, TWaehlweg::Wahlhilfe},
        {"0", nullptr, TWaehlweg::Leitung},
        {"0", "Router", TWaehlweg::Router},
        {"1", "Modem", TWaehlweg::Leitung},
        {"0", "Fax", TWaehlweg::Leitung},
    };
    for (const Fall& f : faelle) {
        TIniDatei ini = LeereDatei();
        // A null entry must not be written at all, since an empty value would make the key
        // present.
        if (f.Wahlhilfe)
            ini.WriteString(Einstellung::Wahlhilfe, f.Wahlhilfe);
        if (f.Weg)
            ini.WriteString(Einstellung::Waehlweg, f.Weg);
        EXPECT_EQ(OptionenLesen(ini).Waehlweg, f.Erwartet) << ini.Text();
        TParameter p;
        ParameterNachEinstellungen(ini, p);
        // Router and Leitung both give false here; the flag is true for the desktop way alone.
        EXPECT_EQ(p.Wahlhilfe, f.Erwartet == TWaehlweg::Wahlhilfe) << ini.Text();
    }
    // Written back, the old switch says "desktop" only for the desktop.
    TIniDatei ini = LeereDatei();
    TOptionen o = OptionenLesen(ini);
    o.Waehlweg = TWaehlweg::Router;
    OptionenSchreiben(ini, o);
    EXPECT_FALSE(ini.ReadBool(Einstellung::Wahlhilfe));
    // Read again, this pair gives Router, as the row "0" with "Router" above shows, so the choice
    // survives a round trip.
    EXPECT_EQ(ini.ReadString(Einstellung::Waehlweg), "Router");
}

TEST(OptionenTest, ParametersFollowTheFile) {
    TIniDatei ini = LeereDatei();
    TParameter p;
    // These start values are the opposite of the defaults. They show that missing keys overwrite
    // what p held before instead of leaving it alone.
    p.Farbig = false;
    p.Prefix = "x";
    p.Wahlhilfe = false;
    ParameterNachEinstellungen(ini, p);
    EXPECT_TRUE(p.Farbig);
    EXPECT_EQ(p.Prefix, "0");
    EXPECT_TRUE(p.Wahlhilfe);
    EXPECT_FALSE(p.Automatisch);
    ini.WriteBool(Einstellung::Taktung, false);
    ini.WriteBool(Einstellung::Digitaluhr, false);
    ini.WriteBool(Einstellung::Automatisch, true);
    ini.WriteBool(Einstellung::Fenstergroesse, true);
    // Changes to ini reach p through another call; p keeps no link to the file object.
    ParameterNachEinstellungen(ini, p);
    EXPECT_FALSE(p.Taktung);
    EXPECT_FALSE(p.Digitaluhr);
    EXPECT_TRUE(p.Automatisch);
    EXPECT_TRUE(p.Fenstergroesse);
}

// Five entries leave room for values that are shorter than the list and for one that is longer.
TFestnetzAnbieter FuenfAnbieter() {
    std::vector<TAnbieterDaten> daten(5);
    for (int i = 0; i < 5; ++i)
        daten[static_cast<std::size_t>(i)].Name = "A" + std::to_string(i);
    return TFestnetzAnbieter(std::move(daten));
}

TEST(Auswahl, ByPositionWithShortAndMissingValue) {
    TFestnetzAnbieter liste = FuenfAnbieter();
    // The character at position i decides about provider i, and positions beyond a short value are
    // switched off. "101" therefore selects providers 0 and 2 and gives "10100".
    AuswahlAnwenden(liste, "101");
    EXPECT_EQ(AuswahlText(liste), "10100");
    AuswahlAnwenden(liste, "0111111111"); // characters past the list are ignored
    EXPECT_EQ(AuswahlText(liste), "01111");
    AuswahlAnwenden(liste, "ERROR"); // missing key: unchanged
    EXPECT_EQ(AuswahlText(liste), "01111");
    // An empty value is still a value: unlike "ERROR", it switches off the whole selection.
    AuswahlAnwenden(liste, "");
    EXPECT_EQ(AuswahlText(liste), "00000");
    // Just "1" selects, so the "x" counts like a "0".
    AuswahlAnwenden(liste, "1x1");
    EXPECT_EQ(AuswahlText(liste), "10100");
}

// What the main window applies at start: the keys present, the rest at their defaults.
TEST(OptionenTest, StartPresetsFromTheSettingsFile) {
    const std::filesystem::path pfad =
        std::filesystem::temp_directory_path() / "brisomat-voreinstellungen.ini";
    ASSERT_TRUE(DateiErsetzen(pfad.string(),
                              "[Voreinstellungen]\nDauerStd=1\nTarifbereich=3\nAusland=7\n"
                              "[Diverses]\nFarbig=0\nFenstergr\xF6\xDF"
                              "e=1\n[LCR]\nPrefix=9\n"));
    const TOptionen o = OptionenLesen(TIniDatei(pfad.string()));
    // OptionenLesen has already copied the values into o, so the file can go before the checks,
    // and a failed expectation leaves nothing behind.
    std::filesystem::remove(pfad);
    // The hours come from the file; minutes and seconds are missing there and take the defaults 10
    // and 1.
    EXPECT_EQ(o.DauerStd + ":" + o.DauerMin + ":" + o.DauerSek, "1:10:1");
    EXPECT_EQ(o.Tarifbereich, 3);
    EXPECT_EQ(o.Ausland, 7);
    TParameter p;
    // The parameters come from o here, as the file is already gone.
    ParameterAusOptionen(o, p);
    EXPECT_FALSE(p.Farbig);
    EXPECT_TRUE(p.Taktung);
    EXPECT_TRUE(p.Fenstergroesse);
    EXPECT_EQ(p.Prefix, "9");
    EXPECT_FALSE(p.Automatisch);
    EXPECT_EQ(o.FensterWidth, 571);
    EXPECT_EQ(o.FensterHeight, 511);
}

} // namespace
} // namespace brisomat
