// The report files byte for byte on a small evaluation, and the rules around them: the
// duration and date texts, HTML escaping, the table's cells by hour, and failed writes.
#include "build_paths.hpp"
#include "data/files.hpp"
#include "report/report_formats.hpp"
#include "report_fixture.hpp"
#include "settings/settings_keys.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;
using fixture::Anbieter;
using TListe = std::vector<std::string>;

// Three providers: a name of exactly 17 characters with an umlaut, a short one, and one
// with "&" in its name that has no price from 8 o'clock and none at the weekend.
struct TBerichtsdaten {
    TFestnetzAnbieter Festnetz{
        {Anbieter(1, "Zaunk\xF6nig Telefon", "0008#0.02#0818#0.05#1824#0.03#", "0024#0.02#"),
         Anbieter(2, "Alpha", "0024#0.04#", "0024#0.01#", "1#1"),
         Anbieter(3, "Tele & Co", "0008#0.045#0824#0#", "0024#0#")},
        "20261201"};
    TAusland Laender = fixture::Laender(3);
};

TAuswertungsliste Liste(const std::string& anzahl, bool fern, bool internet, bool ausland,
                        TZeitraum zeitraum) {
    static const TBerichtsdaten daten;
    TAuswertungsOptionen o;
    o.Anzahl = anzahl;
    o.Dauer = 60;
    o.Ferngespraech = fern;
    o.Internet = internet;
    o.Ausland = ausland;
    o.Land = 0;
    o.Landname = "\xD6sterreich";
    o.Zeitraum = zeitraum;
    return AuswertungErstellen({daten.Festnetz, daten.Laender, fixture::Mittwoch()}, TParameter{},
                               o);
}

TBerichtsangaben Angaben(const std::string& datenstand = "20261201") {
    return {"1.00.20d", datenstand,
            {Einstellung::Homepage.Vorgabe, Einstellung::Herausgeberhinweis.Vorgabe}};
}

TParameter Dauer(int sekunden) {
    TParameter par;
    par.Dauer = sekunden;
    return par;
}

class Berichtsdatei : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() / ("brisomat-report-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
    }
    void TearDown() override { fs::remove_all(Ordner); }

    // The file as written, compared with tests/report/data/<name>. BRISOMAT_GOLDEN_WRITE=1
    // rewrites the expected file instead, for a reviewed change of format.
    void Vergleichen(const std::string& name, const TAuswertungsliste& liste, int dauer,
                     const std::string& format) {
        const auto zeilen = AuswertungSchreiben(liste, Dauer(dauer), format, Angaben());
        ASSERT_TRUE(zeilen.has_value());
        const std::string pfad = (Ordner / name).string();
        std::string grund;
        ASSERT_TRUE(AuswertungSpeichern(pfad, *zeilen, grund)) << grund;
        const std::string erwartetPfad =
            std::string(BRISOMAT_SOURCE_DIR) + "/tests/report/data/" + name;
        if (std::getenv("BRISOMAT_GOLDEN_WRITE")) {
            ASSERT_TRUE(DateiErsetzen(erwartetPfad, *DateiLesen(pfad)));
        }
        const auto erwartet = DateiLesen(erwartetPfad);
        ASSERT_TRUE(erwartet.has_value()) << erwartetPfad;
        EXPECT_EQ(*DateiLesen(pfad), *erwartet) << name;
    }

    fs::path Ordner;
};

TEST_F(Berichtsdatei, EachFormatByteForByte) {
    const TAuswertungsliste woche = Liste("3", true, true, false, TZeitraum::GanzeWoche);
    const TAuswertungsliste mitLand = Liste("3", true, false, true, TZeitraum::GanzeWoche);
    const TAuswertungsliste ohneBlock = Liste("5", false, false, false, TZeitraum::Jetzt);
    // A whole-week block, an empty block; 10:01 Minuten.
    Vergleichen("txt01_woche.txt", woche, 601, FormatTxtStandard);
    // No block at all; 1:05,30 Minuten.
    Vergleichen("txt01_ohne_block.txt", ohneBlock, 3930, FormatTxtStandard);
    Vergleichen("txt02.txt", woche, 601, FormatTxtKurz);
    // Hours with fewer results than the count, "&" in a name, a country block.
    Vergleichen("html01.html", mitLand, 601, FormatHtmlStandard);
    Vergleichen("html01_ohne_block.html", ohneBlock, 601, FormatHtmlStandard);
    Vergleichen("html02.html", mitLand, 601, FormatHtmlUebersicht);
}

TEST_F(Berichtsdatei, AFileThatCannotBeWrittenNamesFileAndReason) {
    fs::create_directories(Ordner / "ordner");
    fs::create_symlink("schleife", Ordner / "schleife");
    ASSERT_EQ(::mkfifo((Ordner / "fifo").c_str(), 0644), 0);
    const struct {
        std::string Pfad;
        const char* Grund;
    } faelle[] = {
        {(Ordner / "fehlt" / "a.txt").string(), "Der Ordner existiert nicht"},
        {(Ordner / "ordner").string(), "Der Name bezeichnet einen Ordner"},
        {(Ordner / "schleife").string(), "Zu viele Ebenen symbolischer Links"},
        {(Ordner / "fifo").string(), "Der Name bezeichnet keine gew\xF6hnliche Datei"},
        {"", "Es ist kein Dateiname angegeben"},
    };
    for (const auto& f : faelle) {
        std::string grund;
        EXPECT_FALSE(AuswertungSpeichern(f.Pfad, {"x"}, grund)) << f.Pfad;
        EXPECT_EQ(grund, f.Grund) << f.Pfad;
    }
    EXPECT_TRUE(fs::is_directory(Ordner / "ordner"));
    EXPECT_EQ(MeldungNichtGeschrieben("a.txt", "Der Ordner existiert nicht"),
              "Die Auswertung konnte nicht in die Datei \"a.txt\" geschrieben werden: Der Ordner "
              "existiert nicht.");
}

TEST(Berichtszeilen, UnknownFormatDateTextsAndEscapedSettings) {
    const TAuswertungsliste liste{"5"};
    EXPECT_FALSE(AuswertungSchreiben(liste, Dauer(601), "TXT03", Angaben()).has_value());
    EXPECT_FALSE(AuswertungSchreiben(liste, Dauer(601), "html01", Angaben()).has_value());

    // A data date that is not eight digits is written as it stands.
    for (const char* datenstand : {"2026-12", "", "2026120"}) {
        const auto txt = AuswertungSchreiben(liste, Dauer(601), FormatTxtStandard,
                                             Angaben(datenstand));
        EXPECT_EQ(txt->at(txt->size() - 3), "Die Tarifdaten sind vom " + std::string(datenstand) + ".");
    }
    TBerichtsangaben a = Angaben();
    a.Fuss = {"https://x.example/?a=1&b=\"2\"", "<b>Hinweis</b>"};
    const auto html = AuswertungSchreiben(liste, Dauer(601), FormatHtmlUebersicht, a);
    EXPECT_EQ(html->at(html->size() - 3),
              "Tarifauswertung durch <a href=\"https://x.example/?a=1&amp;b=&quot;2&quot;\">Brisomat "
              "Version 1.00.20d!</a><br>Die Tarifdaten sind vom 01.12.2026.<br><b>Alle Angaben ohne "
              "Gew\xE4hr! &lt;b&gt;Hinweis&lt;/b&gt;</b>");
}

// When every hour holds as many results as the count, each cell is the line the position
// b + 3 + j × (A + 1) + (r − 1) of the evaluation list names.
TEST(Berichtszeilen, FullHoursGiveTheCellsOfTheListPositions) {
    const TAuswertungsliste liste = Liste("2", true, false, false, TZeitraum::MontagFreitag);
    ASSERT_EQ(liste[1], "*Ferngespr\xE4" "ch");
    const auto html = AuswertungSchreiben(liste, Dauer(60), FormatHtmlStandard, Angaben());
    TListe zellen;
    for (const auto& zeile : *html)
        if (zeile.find("</b><br>010") != std::string::npos)
            zellen.push_back(zeile);
    const int a = 2;
    const int spalten = static_cast<int>((liste.size() - 3) / (a + 1));
    ASSERT_EQ(spalten * a, static_cast<int>(zellen.size()));
    for (int r = 1; r <= a; ++r)
        for (int j = 0; j < spalten; ++j) {
            const TTarifzeile t =
                TarifzeileLesen(liste[static_cast<std::size_t>(1 + 3 + j * (a + 1) + (r - 1))]);
            const std::string& zelle = zellen[static_cast<std::size_t>((r - 1) * spalten + j)];
            EXPECT_NE(zelle.find("<b>" + t.Name.substr(0, 5)), std::string::npos)
                << "rank " << r << " hour column " << j;
        }
}

} // namespace
} // namespace brisomat
