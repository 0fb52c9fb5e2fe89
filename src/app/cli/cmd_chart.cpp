// chart duration|hour ... -o FILE: the picture of the cost-curve window as SVG or PNG,
// drawn on Qt's offscreen platform, so no display is needed.
#include "app/cli/commands.hpp"
#include "app/cli/curve_options.hpp"
#include "curves/chart_model.hpp"
#include "data/codepage.hpp"
#include "data/files.hpp"
#include "ratetable/rate_table.hpp"

#ifdef BRISOMAT_ZEICHNEN
#include "curves/paint/chart_painter.hpp"

#include <QGuiApplication>

#include <iostream>
#endif

namespace brisomat::cli {
#ifdef BRISOMAT_ZEICHNEN
namespace {

// Turns one chart request into an image file: BefehlChart takes the options, picks the providers,
// builds the diagram model, has it drawn through Qt and writes the bytes. The providers come from
// the names given or, with none given, from the rows of a freshly computed rate table. Both kinds
// of chart go through the same option reading, so options that fit only the other kind are taken
// first and refused afterwards. Without BRISOMAT_ZEICHNEN the command still exists but only
// throws.
constexpr int VorgabeBreite = 800;
constexpr int VorgabeHoehe = 500;
constexpr int KleinsteSeite = 200;
constexpr int GroessteSeite = 8000;
// Without --provider: the table's cheapest, priced for a call of the table's default length.
constexpr int TabellenGuenstigste = 4;
constexpr int TabellenDauer = 10 * 60 + 1;

// The length test must come first: the sizes are unsigned, so the subtraction would wrap for a
// text shorter than the ending. Case counts, so "a.SVG" does not end with ".svg".
bool EndetMit(const std::string& text, const std::string& ende) {
    return text.size() >= ende.size() &&
           text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// The four cheapest rows of the rate table for that zone or country, day and hour.
std::vector<int> TabellenAnbieter(TKontext& kontext, const TVerlaufsAnfrage& anfrage,
                                  const std::string& auswahl) {
    TDatenbestand& daten = kontext.BrauchbareDaten();
    AuswahlIndizes(kontext, anfrage, auswahl);
    TTabellenEingaben eingaben;
    eingaben.Tarifbereich = anfrage.Tarifbereich;
    eingaben.AuslandBox = anfrage.Land >= 0;
    // A negative Land means no country. AuslandBox carries that fact, and the index itself is
    // raised to 0 so that it is never negative.
    eingaben.Land = std::max(anfrage.Land, 0);
    eingaben.Tag = anfrage.Tag == TagWerktag ? TagWerktag : TagWochenende;
    // stoi stops at the first character that is no digit, so "14:30:00" gives hour 14 and the
    // minutes play no part.
    eingaben.Stunde = std::stoi(anfrage.Zeit);
    eingaben.Dauer = TabellenDauer;
    TParameter par;
    par.Ausland = eingaben.AuslandBox;
    const TTabelle tabelle =
        TabelleBerechnen(eingaben, par, TarifbereichAnzahl - 1, daten, kontext.Uhr());
    std::vector<int> anbieter;
    // Rows of the other provider kind are skipped without counting towards the four. With fewer
    // matching rows the list is simply shorter.
    for (const TTabellenZeile& zeile : tabelle.Zeilen)
        if (static_cast<int>(anbieter.size()) < TabellenGuenstigste &&
            zeile.Internet == anfrage.Internet)
            anbieter.push_back(zeile.Anbieter);
    return anbieter;
}

std::vector<int> GenannteAnbieter(TKontext& kontext, const TVerlaufsAnfrage& anfrage,
                                  const std::vector<std::string>& namen) {
    // The limit counts the names as given, before repeated ones are dropped below.
    if (static_cast<int>(namen.size()) > DiagrammHoechstReihen)
        throw TAufrufFehler("--provider may be given up to " +
                            std::to_string(DiagrammHoechstReihen) + " times");
    std::vector<int> anbieter;
    for (const std::string& name : namen) {
        const int i = AnbieterArgument(kontext.BrauchbareDaten(), anfrage.Internet, name);
        // A provider named twice gets one curve, at the place of its first mention: indices 5, 2,
        // 5 become 5, 2.
        if (std::find(anbieter.begin(), anbieter.end(), i) == anbieter.end())
            anbieter.push_back(i);
    }
    return anbieter;
}

// Qt's notes about the missing session (no runtime folder, no display) are no concern of a
// command that writes a file; real failures still reach standard error.
void QtMeldung(QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ == QtCriticalMsg || typ == QtFatalMsg)
        std::cerr << "brisomat-cli: " << text.toStdString() << "\n";
}

} // namespace

int BefehlChart(TKontext& kontext, TArgumente& argumente) {
    const TVerlaufsAnfrage anfrage = VerlaufsAnfrageArgument(kontext, argumente, true);
    // The time counts as given when it differs from that of a fresh request; naming the default
    // time is the same as leaving it out.
    const bool zeitGegeben = anfrage.Zeit != TVerlaufsAnfrage().Zeit;
    const auto max = argumente.Wert("--max");
    const auto dauer = argumente.Wert("--duration");
    const auto sekunden = argumente.Wert("--seconds");
    const std::string schritt = argumente.Wert("--step").value_or("60");
    argumente.Schalter("--all"); // the hour chart shows every provider anyway
    const std::string auswahl = argumente.Wert("--select").value_or("all");
    const std::vector<std::string> namen = argumente.Werte("--provider");
    const auto breite = argumente.Wert("--width");
    const auto hoehe = argumente.Wert("--height");
    const auto datei = argumente.Wert("-o");
    const std::vector<std::string> positionen = argumente.Positionen();
    if (positionen.size() != 1 || (positionen[0] != "duration" && positionen[0] != "hour"))
        throw TAufrufFehler("chart needs duration or hour");
    const bool nachDauer = positionen[0] == "duration";
    if (nachDauer && (dauer || sekunden || schritt != "60"))
        throw TAufrufFehler("chart duration takes the options of breakeven");
    if (!nachDauer && (zeitGegeben || max))
        throw TAufrufFehler("chart hour takes the options of hours");
    // The ending is required because it alone decides the picture format further down.
    if (!datei || !(EndetMit(*datei, ".svg") || EndetMit(*datei, ".png")))
        throw TAufrufFehler("chart needs -o FILE.svg or -o FILE.png");
    if (schritt != "60" && schritt != "15")
        throw TAufrufFehler("--step takes 60 or 15");
    // A duration chart has no single call length, so --duration and --seconds are not evaluated
    // for it and the 0 goes unused.
    const int laenge = nachDauer ? 0 : DauerOderSekunden(dauer, sekunden);
    const int maxSekunden =
        max ? BereichArgument("--max", *max, 1, VerlaufHoechstSekunden) : VerlaufVorgabeSekunden;
    // Each side may be 200 to 8000; a side left out takes its own default, so --width 1000 alone
    // gives 1000 by 500.
    const QSize groesse(
        breite ? BereichArgument("--width", *breite, KleinsteSeite, GroessteSeite) : VorgabeBreite,
        hoehe ? BereichArgument("--height", *hoehe, KleinsteSeite, GroessteSeite) : VorgabeHoehe);
    // Names given with --provider replace the table's choice altogether; --select is looked at
    // only without them.
    const std::vector<int> anbieter = namen.empty() ? TabellenAnbieter(kontext, anfrage, auswahl)
                                                    : GenannteAnbieter(kontext, anfrage, namen);
    const TDatenbestand& daten = kontext.BrauchbareDaten();
    std::vector<std::string> fehler;
    // The hour chart can convert the step without a further check, because only "60" and "15" get
    // this far.
    const TDiagramm diagramm =
        nachDauer
            ? DauerDiagrammFuer(anfrage, anbieter, maxSekunden, -1, daten, kontext.Uhr(), fehler)
            : UhrzeitDiagrammFuer(anfrage, anbieter, laenge, std::stoi(schritt), daten,
                                  kontext.Uhr(), fehler);
    FehlerMelden(kontext, fehler);

    // The offscreen platform, chosen here rather than through the environment: the
    // command works with no display and whatever QT_QPA_PLATFORM holds.
    int argc = 3;
    // QGuiApplication keeps referring to argc and argv and may change them, so these are writable
    // arrays, declared before the application so that they outlive it.
    char name[] = "brisomat-cli";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {name, platform, offscreen, nullptr};
    // Installed before the application object, so that messages from the platform's start already
    // pass through the filter.
    qInstallMessageHandler(QtMeldung);
    QGuiApplication programm(argc, argv);
    const QByteArray bild = DiagrammBild(
        diagramm, groesse, EndetMit(*datei, ".svg") ? TBildFormat::Svg : TBildFormat::Png);
    // Thrown before the output is opened, so a failed drawing leaves an existing file as it was.
    if (bild.isEmpty())
        throw TArbeitsFehler("the chart could not be drawn");
    std::string grund;
    if (!AusgabeSchreiben(
            *datei,
            [&](const TSchreiber& schreiben) {
                schreiben(
                    std::string_view(bild.constData(), static_cast<std::size_t>(bild.size())));
            },
            grund))
        throw TArbeitsFehler("cannot write \"" + PfadText(*datei) + "\": " + grund);
    return 0;
}
#else
int BefehlChart(TKontext&, TArgumente&) {
    throw TArbeitsFehler("chart needs the build with Qt Gui and Qt Svg");
}
#endif

} // namespace brisomat::cli
