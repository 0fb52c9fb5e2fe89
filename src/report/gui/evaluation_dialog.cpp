/*
 * Shows the tariff evaluation dialog, turns its settings into evaluation options, then writes the
 * resulting report to a file and opens it. The constructor builds three tab pages and only then
 * connects the handlers, because the handlers' widgets are created by the page functions.
 * Vorbelegen fills the country list and sets the starting choice. A click on the calculate button
 * runs Berechnen, which checks duration and count, collects the rest through Optionen and
 * FormatName, and passes the evaluation list to the report writer. Messages and the opening of the
 * file go through the dialog interface in Umgebung.
 */
#include "report/gui/evaluation_dialog.hpp"

#include "controls/qt_text.hpp"
#include "controls/named_widget.hpp"
#include "data/convert.hpp"
#include "data/version.hpp"
#include "report/evaluation.hpp"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int Breite = 426;
constexpr int Hoehe = 323;
constexpr int AnzahlVorgabe = 5;
// Together with SekundenVorgabe this presets 10 * 60 + 1 = 601 seconds, the same length as
// ErsatzDauer.
constexpr int MinutenVorgabe = 10;
constexpr int SekundenVorgabe = 1;
// Two characters limit the provider count to 99 at most.
constexpr int ZahlFeldLaenge = 2;

// Labels here are UTF-8 literals, whereas the texts of evaluation.hpp hold single-byte umlauts and
// go through ZuQString; mixing the two conversions would garble the umlauts.
QCheckBox* Kasten(QWidget* eltern, const char* text, const char* name, bool an = false) {
    auto* kasten = Benannt(new QCheckBox(QString::fromUtf8(text), eltern), name);
    kasten->setChecked(an);
    return kasten;
}

// Radio buttons with the same parent exclude each other, so `eltern` must be the group box of the
// choice. With the page as parent, unrelated choices would switch each other off.
QRadioButton* Knopf(QWidget* eltern, const char* text, const char* name, bool an = false) {
    auto* knopf = Benannt(new QRadioButton(QString::fromUtf8(text), eltern), name);
    knopf->setChecked(an);
    return knopf;
}

QGroupBox* Gruppe(QWidget* eltern, const char* titel, const char* name) {
    return Benannt(new QGroupBox(QString::fromUtf8(titel), eltern), name);
}

// A group's controls one under the other.
QVBoxLayout* Spalte(QWidget* gruppe, std::initializer_list<QWidget*> inhalt) {
    // The layout is installed on the group at once and belongs to it. An empty list is allowed:
    // the caller can add widgets to the returned layout later.
    auto* layout = new QVBoxLayout(gruppe);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    for (QWidget* w : inhalt)
        layout->addWidget(w);
    return layout;
}

} // namespace

// Berechnen dereferences Dialoge, Daten and Uhr of `umgebung`, so they must be set and outlive the
// dialog's use.
TAuswertungDialog::TAuswertungDialog(const TAuswertungsUmgebung& umgebung, QWidget* parent)
    : QDialog(parent), Umgebung(umgebung) {
    setWindowTitle(QStringLiteral("Tarifauswertung"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    pcAuswertung = Benannt(new QTabWidget(this), "pcAuswertung");
    // The pages are created without a parent and the tab widget takes them over here. Their order
    // matters: Vorbelegen opens the foreign page by its index 1.
    pcAuswertung->addTab(InlandSeite(), QStringLiteral("Inland"));
    pcAuswertung->addTab(AuslandSeite(), QStringLiteral("Ausland"));
    pcAuswertung->addTab(FormatSeite(), QStringLiteral("Format - Details"));
    layout->addWidget(pcAuswertung, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnBerechnen = Benannt(new QPushButton(QStringLiteral("&Berechnen"), this), "btnBerechnen");
    btnBerechnen->setDefault(true);
    btnAbbrechen = Benannt(new QPushButton(QStringLiteral("&Abbrechen"), this), "btnAbbrechen");
    knoepfe->addWidget(btnBerechnen);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);

    // These connections use `clicked`, which fires on user action but not on setChecked. Code that
    // sets a button or box itself must therefore call the handler too where its effect is wanted.
    connect(rbTXTDatei, &QRadioButton::clicked, this, &TAuswertungDialog::rbTXTDateiClick);
    connect(rbHTMLDatei, &QRadioButton::clicked, this, &TAuswertungDialog::rbHTMLDateiClick);
    connect(cbAuslandauswerten, &QCheckBox::clicked, this,
            &TAuswertungDialog::cbAuslandauswertenClick);
    connect(btnLandhinzu, &QPushButton::clicked, this, &TAuswertungDialog::btnLandhinzuClick);
    connect(btnBerechnen, &QPushButton::clicked, this, &TAuswertungDialog::btnBerechnenClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The design's size, larger where the font needs more room.
    setFixedSize(QSize(Breite, Hoehe).expandedTo(sizeHint()));
}

QWidget* TAuswertungDialog::InlandSeite() {
    auto* seite = Benannt(new QWidget, "tsInland");
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(4, 4, 4, 4);
    raster->setSpacing(4);

    auto* bereiche = Gruppe(seite, "Tarifbereiche", "gbTarifbereiche");
    cbOrtsbereich = Kasten(bereiche, "Ortsgespräch", "cbOrtsbereich");
    cbCity = Kasten(bereiche, "Nahbereich", "cbCity");
    cbFerngespraech = Kasten(bereiche, "Ferngespräch", "cbFerngespraech");
    cbMobilfunk = Kasten(bereiche, "Mobilfunknetze", "cbMobilfunk");
    cbInternet = Kasten(bereiche, "Internetanbieter", "cbInternet");
    // Starts unticked and is not enabled anywhere in this code, so Optionen hands over Internet as
    // false.
    cbInternet->setEnabled(false);
    Spalte(bereiche, {cbOrtsbereich, cbCity, cbFerngespraech, cbMobilfunk, cbInternet});
    raster->addWidget(bereiche, 0, 0);

    auto* zeitraum = Gruppe(seite, "Zeitraum", "gbZeitraum");
    // The preset matches the fallback in Optionen, which yields Jetzt when none of the other three
    // buttons is checked.
    rbJetzt = Knopf(zeitraum, "Jetzt", "rbJetzt", true);
    rbMoFr = Knopf(zeitraum, "Montag - Freitag", "rbMoFr");
    rbWochenende = Knopf(zeitraum, "Wochenende", "rbWochenende");
    rbBeides = Knopf(zeitraum, "Ganze Woche", "rbBeides");
    Spalte(zeitraum, {rbJetzt, rbMoFr, rbWochenende, rbBeides});
    raster->addWidget(zeitraum, 1, 0);

    auto* diverses = Gruppe(seite, "Diverses", "gbDiverses");
    auto* diversesLayout = new QGridLayout(diverses);
    diversesLayout->setContentsMargins(6, 4, 6, 4);
    ednqAnzahl = Benannt(new TnqEdit(diverses), "ednqAnzahl");
    ednqAnzahl->Textart = TAuswahl::Numerisch_Integer;
    ednqAnzahl->setMaxLength(ZahlFeldLaenge);
    ednqAnzahl->setFixedWidth(28);
    ednqAnzahl->setText(QString::number(AnzahlVorgabe));
    diversesLayout->addWidget(ednqAnzahl, 0, 0);
    diversesLayout->addWidget(new QLabel(QStringLiteral("Anbieter anzeigen"), diverses), 0, 1);
    auto* dauer = Gruppe(diverses, "Dauer", "gbDauer");
    ZFDauer = Benannt(new TZeitFrame(dauer), "ZFDauer");
    Benannt(ZFDauer->StdED, "StdED");
    Benannt(ZFDauer->MinED, "MinED");
    Benannt(ZFDauer->SekED, "SekED");
    // Minutes and seconds are preset here; the hours keep the value the frame starts with.
    ZFDauer->MinUD->setPosition(MinutenVorgabe);
    ZFDauer->SekUD->setPosition(SekundenVorgabe);
    Spalte(dauer, {ZFDauer});
    diversesLayout->addWidget(dauer, 1, 0, 1, 2);
    raster->addWidget(diverses, 0, 1);

    auto* ausgabe = Gruppe(seite, "Ausgabedatei", "gbAusgabedatei");
    auto* ausgabeLayout = new QGridLayout(ausgabe);
    ausgabeLayout->setContentsMargins(6, 4, 6, 4);
    ausgabeLayout->setVerticalSpacing(2);
    rbTXTDatei = Knopf(ausgabe, "TXT-Datei", "rbTXTDatei", true);
    rbHTMLDatei = Knopf(ausgabe, "HTML-Datei", "rbHTMLDatei");
    cbFarbig = Kasten(ausgabe, "farbig", "cbFarbig");
    cbFarbig->setEnabled(false);
    // The preset name has to fit the file type checked above, since the handlers replace it only
    // on a click.
    edDateiname = Benannt(new QLineEdit(QString::fromLatin1(DateinameTxt), ausgabe), "edDateiname");
    ausgabeLayout->addWidget(rbTXTDatei, 0, 0);
    ausgabeLayout->addWidget(rbHTMLDatei, 1, 0);
    ausgabeLayout->addWidget(cbFarbig, 1, 1);
    ausgabeLayout->addWidget(new QLabel(QStringLiteral("Dateiname"), ausgabe), 2, 0, 1, 2);
    ausgabeLayout->addWidget(edDateiname, 3, 0, 1, 2);
    raster->addWidget(ausgabe, 1, 1);
    return seite;
}

QWidget* TAuswertungDialog::AuslandSeite() {
    auto* seite = Benannt(new QWidget, "tsAusland");
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(4, 4, 4, 4);
    raster->setSpacing(4);
    cbAuslandauswerten = Kasten(seite, "Ausland auswerten", "cbAuslandauswerten");
    raster->addWidget(cbAuslandauswerten, 0, 0, 1, 2);

    // Shown for what it will offer; the groups of countries are not chosen yet.
    auto* gruppen = Gruppe(seite, "Wichtigste Länder aus...", "gbLaendergruppe");
    const std::array<std::pair<const char*, const char*>, 6> namen{{
        {"Keine Auswahl", "rbKeineAuswahl"},
        {"Europa", "rbEuropa"},
        {"Asien", "rbAsien"},
        {"Amerika", "rbAmerika"},
        {"Afrika", "rbAfrika"},
        {"Welt", "rbWelt"},
    }};
    // Starts empty because the buttons are created in the loop below; the first one, "Keine
    // Auswahl", is the checked one. rbLaendergruppe needs room for every entry of `namen`.
    auto* gruppenLayout = Spalte(gruppen, {});
    for (std::size_t i = 0; i < namen.size(); ++i) {
        rbLaendergruppe[i] = Knopf(gruppen, namen[i].first, namen[i].second, i == 0);
        rbLaendergruppe[i]->setEnabled(false);
        gruppenLayout->addWidget(rbLaendergruppe[i]);
    }
    gruppen->setEnabled(false);
    raster->addWidget(gruppen, 1, 0, 2, 1);

    auto* bestimmt = Gruppe(seite, "Bestimmtes Land", "gbBestimmtesLand");
    cbxLand = Benannt(new QComboBox(bestimmt), "cbxLand");
    // Must start disabled while cbAuslandauswerten starts unticked: its handler flips this state
    // instead of reading the box, so a different start would leave the two permanently opposed.
    cbxLand->setEnabled(false);
    btnLandhinzu =
        Benannt(new QPushButton(QStringLiteral("&Land hinzufügen >>>"), bestimmt), "btnLandhinzu");
    btnLandhinzu->setEnabled(false);
    Spalte(bestimmt, {cbxLand, btnLandhinzu});
    raster->addWidget(bestimmt, 1, 1);

    auto* auswahl = Gruppe(seite, "Länderauswahl", "gbLaenderauswahl");
    lbAuswahl = Benannt(new QListWidget(auswahl), "lbAuswahl");
    lbAuswahl->setEnabled(false);
    Spalte(auswahl, {lbAuswahl});
    raster->addWidget(auswahl, 2, 1);
    raster->setRowStretch(2, 1);
    return seite;
}

QWidget* TAuswertungDialog::FormatSeite() {
    auto* seite = Benannt(new QWidget, "tsFormat");
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(4, 4, 4, 4);
    raster->setSpacing(4);
    // The layouts are fixed: these boxes do not change the report.
    auto* allgemein = Gruppe(seite, "Allgemein", "gbAllgemein");
    cbName = Kasten(allgemein, "Name", "cbName", true);
    cbNetzvorwahl = Kasten(allgemein, "Netzvorwahl", "cbNetzvorwahl", true);
    cbKosten = Kasten(allgemein, "Kosten", "cbKosten", true);
    cbTaktung = Kasten(allgemein, "Taktung", "cbTaktung");
    Spalte(allgemein, {cbName, cbNetzvorwahl, cbKosten, cbTaktung});
    raster->addWidget(allgemein, 0, 0, 2, 1);

    auto* txt = Gruppe(seite, "TXT-Format", "gbTXTFormat");
    // Unlike the boxes above, the two format pairs count: FormatName reads the pair that belongs
    // to the chosen file type. Separate group boxes keep both selections independent.
    rbTXTStandard = Knopf(txt, "Standard", "rbTXTStandard", true);
    rbTXTKurzformat = Knopf(txt, "Kurzformat", "rbTXTKurzformat");
    Spalte(txt, {rbTXTStandard, rbTXTKurzformat});
    raster->addWidget(txt, 0, 1);

    auto* html = Gruppe(seite, "HTML-Format", "gbHTMLFormat");
    rbHTMLStandard = Knopf(html, "Standard", "rbHTMLStandard", true);
    rbHTMLUebersicht = Knopf(html, "24-Stunden-Übersicht", "rbHTMLUebersicht");
    Spalte(html, {rbHTMLStandard, rbHTMLUebersicht});
    raster->addWidget(html, 1, 1);
    raster->setRowStretch(2, 1);
    return seite;
}

// Meant to be called once, as addItems appends and a second call would list the countries twice.
// `land` is a position in `laender`, and the order of `laender` matters because Optionen passes
// the selected position on as Land.
void TAuswertungDialog::Vorbelegen(const QStringList& laender, bool auslandsgespraech, int land) {
    cbxLand->addItems(laender);
    if (auslandsgespraech) {
        cbxLand->setCurrentIndex(land);
        pcAuswertung->setCurrentIndex(1);
        cbAuslandauswerten->setChecked(true);
        // setChecked emits no `clicked`, so the handler is called by hand; otherwise the box would
        // be ticked while the country list stayed disabled.
        cbAuslandauswertenClick();
    } else {
        // An index of -1 means no selection, which is all an empty list permits.
        cbxLand->setCurrentIndex(laender.isEmpty() ? -1 : 0);
        cbFerngespraech->setChecked(true);
    }
}

// A click on the button already checked also gets here and puts the default name back, replacing a
// name the user typed.
void TAuswertungDialog::rbTXTDateiClick() {
    if (rbTXTDatei->isChecked()) {
        rbHTMLDatei->setChecked(false);
        edDateiname->setText(QString::fromLatin1(DateinameTxt));
    }
}

void TAuswertungDialog::rbHTMLDateiClick() {
    if (rbHTMLDatei->isChecked()) {
        rbTXTDatei->setChecked(false);
        edDateiname->setText(QString::fromLatin1(DateinameHtml));
    }
}

// Relies on one call per change of the box: ticking enables the list, unticking disables it again.
// An extra call without a change would invert the relation.
void TAuswertungDialog::cbAuslandauswertenClick() {
    cbxLand->setEnabled(!cbxLand->isEnabled());
}

void TAuswertungDialog::btnLandhinzuClick() {
    // The entry is the name followed by the zero-based list position, so a country X at position 3
    // becomes "X(3)".
    lbAuswahl->addItem(cbxLand->currentText() + QStringLiteral("(") +
                       QString::number(cbxLand->currentIndex()) + QStringLiteral(")"));
}

// The dialog closes after the handler whatever happened in it.
void TAuswertungDialog::btnBerechnenClick() {
    // Messages from Berechnen appear while the dialog is still open. The accepted result does not
    // mean a report exists; GeschriebeneDatei is assigned only after a successful save.
    Berechnen();
    accept();
}

// Count and duration come in as arguments because Berechnen has already corrected them; reading
// the fields again would bypass those checks.
TAuswertungsOptionen TAuswertungDialog::Optionen(const std::string& anzahl, int dauer) const {
    TAuswertungsOptionen o;
    o.Anzahl = anzahl;
    o.Dauer = dauer;
    o.Ortsgespraech = cbOrtsbereich->isChecked();
    o.Nahbereich = cbCity->isChecked();
    o.Ferngespraech = cbFerngespraech->isChecked();
    o.Mobilfunk = cbMobilfunk->isChecked();
    o.Internet = cbInternet->isChecked();
    o.Ausland = cbAuslandauswerten->isChecked();
    // With an empty country list this is -1, and the name taken from that position is empty.
    o.Land = cbxLand->currentIndex();
    o.Landname = AusQString(cbxLand->itemText(o.Land));
    o.LaenderauswahlLeer = lbAuswahl->count() == 0;
    o.Zeitraum = rbMoFr->isChecked()         ? TZeitraum::MontagFreitag
                 : rbWochenende->isChecked() ? TZeitraum::Wochenende
                 : rbBeides->isChecked()     ? TZeitraum::GanzeWoche
                                             : TZeitraum::Jetzt;
    return o;
}

// The file type decides first, then the matching format pair. With the HTML file and
// "24-Stunden-Übersicht" chosen the result is FormatHtmlUebersicht, whatever the TXT pair shows.
std::string TAuswertungDialog::FormatName() const {
    if (rbTXTDatei->isChecked())
        return rbTXTStandard->isChecked() ? FormatTxtStandard : FormatTxtKurz;
    return rbHTMLStandard->isChecked() ? FormatHtmlStandard : FormatHtmlUebersicht;
}

void TAuswertungDialog::Berechnen() {
    IDialoge& dialoge = *Umgebung.Dialoge;
    // Works on a copy, so the duration set below does not reach the record held in Umgebung.
    TParameter par = Umgebung.Parameter;
    const TDauerPruefung dauer =
        DauerPruefen(AusQString(ZFDauer->StdED->text()), AusQString(ZFDauer->MinED->text()),
                     AusQString(ZFDauer->SekED->text()));
    if (!dauer.Fehler.empty()) {
        dialoge.Fehler(this, ZuQString(dauer.Fehler));
        return;
    }
    // A raised duration is only a warning and the evaluation goes on: an input of 0 seconds
    // continues with 601. An unreadable field, by contrast, has already returned above.
    if (dauer.Erhoeht)
        dialoge.Meldung(this, {QMessageBox::Warning, ZuQString(TitelDauerErhoeht),
                               ZuQString(MeldungDauerErhoeht), QMessageBox::Ok, QMessageBox::Ok});
    par.Dauer = dauer.Sekunden;
    // With 40 rows in the rate table a text of "99" becomes "40". The corrected text is shown in
    // the field and is also the one evaluated.
    const std::string anzahl = AnzahlPruefen(AusQString(ednqAnzahl->text()), Umgebung.Zeilenzahl);
    ednqAnzahl->setText(ZuQString(anzahl));

    const TDatenbestand& daten = *Umgebung.Daten;
    std::vector<std::string> zeilen;
    try {
        // The braces build a TAuswertungsDaten of references, valid here because the data and the
        // clock outlive the call. The checked duration travels twice, in `par` and in the options,
        // and both must agree.
        const TAuswertungsliste liste = AuswertungErstellen(
            {daten.Festnetz, daten.Laender, *Umgebung.Uhr}, par, Optionen(anzahl, par.Dauer));
        const TBerichtsangaben angaben{ProgrammVersion, daten.Festnetz.GetDatenstand(),
                                       Umgebung.Fuss};
        // Inside the try block as well, so a conversion error while writing the lines is reported
        // like one from the evaluation. The dereference counts on a result for each of the four
        // names FormatName can give.
        zeilen = *AuswertungSchreiben(liste, par, FormatName(), angaben);
    } catch (const EConvertError& e) {
        dialoge.Fehler(this, ZuQString(std::string(EConvertError::ClassName) + ": " + e.what()));
        return;
    }
    const QString name = edDateiname->text();
    std::string grund;
    // The path is encoded the way the file system expects, while the message uses the text as
    // typed. `grund` is passed in to receive the reason for a failure.
    if (!AuswertungSpeichern(QFile::encodeName(name).toStdString(), zeilen, grund)) {
        dialoge.Fehler(this, ZuQString(MeldungNichtGeschrieben(AusQString(name), grund)));
        return;
    }
    // The desktop's program for the file's type; when none starts, the user learns where
    // the file is.
    GeschriebeneDatei = QFileInfo(name).absoluteFilePath();
    if (!dialoge.DateiOeffnen(GeschriebeneDatei))
        dialoge.Hinweis(this, QStringLiteral("Die Auswertung ist in der Datei \"%1\" gespeichert. "
                                             "Es ist kein Programm eingerichtet, das sie öffnet.")
                                  .arg(GeschriebeneDatei));
}

} // namespace brisomat
