#include "settings/options.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// A settings file that does not exist reads as empty.
TIniDatei LeereDatei() {
    return TIniDatei("/nonexistent/brisomat-options/Kalvino.ini");
}

TEST(OptionenTest, OhneEinstellungsdateiDieVorgabenDesDialogs) {
    const TOptionen o = OptionenLesen(LeereDatei());
    EXPECT_EQ(o.Tarifbereich, 0);
    EXPECT_EQ(o.Ausland, 0);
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

TEST(OptionenTest, SchreibtJedenSchluesselInSeinerReihenfolge) {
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
                          "[Verzeichnisse]\r\nDaten=/srv/daten/\r\n");
    const TOptionen gelesen = OptionenLesen(ini);
    EXPECT_EQ(gelesen.Tarifbereich, 8);
    EXPECT_EQ(gelesen.Prefix, "");
    EXPECT_FALSE(gelesen.Farbig);
}

TEST(OptionenTest, TheDialingWayKeepsOldFilesWorking) {
    struct Fall {
        const char* Wahlhilfe; // stored values, nullptr: missing
        const char* Weg;
        TWaehlweg Erwartet;
    };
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
        if (f.Wahlhilfe)
            ini.WriteString(Einstellung::Wahlhilfe, f.Wahlhilfe);
        if (f.Weg)
            ini.WriteString(Einstellung::Waehlweg, f.Weg);
        EXPECT_EQ(OptionenLesen(ini).Waehlweg, f.Erwartet) << ini.Text();
        TParameter p;
        ParameterNachEinstellungen(ini, p);
        EXPECT_EQ(p.Wahlhilfe, f.Erwartet == TWaehlweg::Wahlhilfe) << ini.Text();
    }
    // Written back, the old switch says "desktop" only for the desktop.
    TIniDatei ini = LeereDatei();
    TOptionen o = OptionenLesen(ini);
    o.Waehlweg = TWaehlweg::Router;
    OptionenSchreiben(ini, o);
    EXPECT_FALSE(ini.ReadBool(Einstellung::Wahlhilfe));
    EXPECT_EQ(ini.ReadString(Einstellung::Waehlweg), "Router");
}

TEST(OptionenTest, ParameterFolgenDerDatei) {
    TIniDatei ini = LeereDatei();
    TParameter p;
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
    ParameterNachEinstellungen(ini, p);
    EXPECT_FALSE(p.Taktung);
    EXPECT_FALSE(p.Digitaluhr);
    EXPECT_TRUE(p.Automatisch);
    EXPECT_TRUE(p.Fenstergroesse);
}

} // namespace
} // namespace brisomat
