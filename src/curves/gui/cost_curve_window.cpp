/*
 * Lets the user describe a call and tick providers, and shows their costs by duration and by start
 * time on two tabs. An accepted change of input leads to Berechnen, which gathers the widgets into
 * one request, fills both charts and collects the messages. The texts below the tabs and the saved
 * picture are then taken from the chart of the current tab. Rows of the provider list stand for
 * list indexes, so the list has to be filled before a calculation, and ListeWirdGefuellt keeps
 * changes made by the code itself from starting one.
 */
#include "curves/gui/cost_curve_window.hpp"

#include "controls/qt_text.hpp"
#include "controls/named_widget.hpp"
#include "curves/paint/chart_painter.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"
#include "tariff/tariff_texts.hpp"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace brisomat {
namespace {

// In whole minutes for the length field: 3600 s give 60 and 14400 s give 240.
constexpr int VorgabeMinuten = VerlaufVorgabeSekunden / 60;
constexpr int HoechstMinuten = VerlaufHoechstSekunden / 60;
// A saved picture has this size, whatever the window's.
const QSize BildGroesse(1000, 600);

QString Hoechstens() {
    return QStringLiteral("Es lassen sich höchstens %1 Anbieter zugleich vergleichen.")
        .arg(DiagrammHoechstReihen);
}

} // namespace

TfrmKostenverlauf::TfrmKostenverlauf(QWidget* parent, const TKostenverlaufStart& start,
                                     const TDatenbestand& daten, const IUhr& uhr, IDialoge& dialoge)
    : QDialog(parent), Daten(daten), Uhr(uhr), Dialoge(dialoge) {
    setObjectName(QStringLiteral("frmKostenverlauf"));
    setWindowTitle(QStringLiteral("Kostenverlauf"));
    // Needed before Berechnen, which passes it on as the duration chart's marker; the field
    // spnDauer does not move it. The widgets in turn must exist before ListeFuellen and Berechnen
    // read them.
    Marke = start.Dauer;
    Aufbauen(start);
    ListeFuellen(start.Anbieter);
    Berechnen();
}

void TfrmKostenverlauf::Aufbauen(const TKostenverlaufStart& start) {
    cbxTarif = Benannt(new QComboBox(this), "cbxTarif");
    cbxTarif->addItems(start.Zonen);
    cbxTarif->setCurrentIndex(start.Tarifbereich);
    cbAusland = Benannt(new QCheckBox(QStringLiteral("Auslandsgespräch"), this), "cbAusland");
    cbAusland->setChecked(start.Land >= 0);
    cbxLand = Benannt(new QComboBox(this), "cbxLand");
    // Added in the order of the country list, because Berechnen uses the row as the country's
    // index.
    for (const TLand& land : Daten.Laender.Laender)
        cbxLand->addItem(ZuQString(land.Name));
    // A domestic call comes with −1; row 0 is preselected then, so that ticking the box later
    // finds a country chosen.
    cbxLand->setCurrentIndex(std::max(start.Land, 0));
    cbxLand->setEnabled(start.Land >= 0);
    cbxTag = Benannt(new QComboBox(this), "cbxTag");
    // The row goes into the request unchanged as the day type, so the order here must stay in step
    // with the Tag constants.
    cbxTag->addItems({QStringLiteral("Montag - Freitag"), QStringLiteral("Wochenende/Feiertag"),
                      QStringLiteral("Sonntag")});
    cbxTag->setCurrentIndex(start.Tag);
    edtBeginn = Benannt(new QLineEdit(QString::fromStdString(start.Zeit), this), "edtBeginn");
    spnLaenge = Benannt(new QSpinBox(this), "spnLaenge");
    spnLaenge->setRange(1, HoechstMinuten);
    spnLaenge->setSuffix(QStringLiteral(" min"));
    // Rounded up to full minutes so that the marker still lies on the axis: 3700 s give 3759 / 60
    // = 62 min, where plain division would end at 61. Shorter calls get the default of 60, and the
    // range set above caps the value at 240.
    spnLaenge->setValue(std::max(VorgabeMinuten, (start.Dauer + 59) / 60));
    spnDauer = Benannt(new QSpinBox(this), "spnDauer");
    spnDauer->setRange(1, VerlaufHoechstSekunden);
    spnDauer->setSuffix(QStringLiteral(" s"));
    // A start duration of 0 or less becomes 1, the field's lowest value.
    spnDauer->setValue(std::max(start.Dauer, 1));

    auto* eingaben = new QFormLayout;
    eingaben->addRow(QStringLiteral("Tarifbereich"), cbxTarif);
    eingaben->addRow(cbAusland, cbxLand);
    eingaben->addRow(QStringLiteral("Tag"), cbxTag);
    eingaben->addRow(QStringLiteral("Beginn"), edtBeginn);
    eingaben->addRow(QStringLiteral("Bis zur Dauer"), spnLaenge);
    eingaben->addRow(QStringLiteral("Dauer nach Uhrzeit"), spnDauer);
    lstAnbieter = Benannt(new QListWidget(this), "lstAnbieter");
    lstAnbieter->setAccessibleName(QStringLiteral("Anbieter zum Vergleich"));
    auto* links = new QVBoxLayout;
    links->addLayout(eingaben);
    links->addWidget(
        new QLabel(QStringLiteral("Anbieter (höchstens %1)").arg(DiagrammHoechstReihen), this));
    links->addWidget(lstAnbieter, 1);

    tabAnsicht = Benannt(new QTabWidget(this), "tabAnsicht");
    dgDauer = new TDiagrammAnsicht(QStringLiteral("dgDauer"), tabAnsicht);
    dgUhrzeit = new TDiagrammAnsicht(QStringLiteral("dgUhrzeit"), tabAnsicht);
    tabAnsicht->addTab(dgDauer, QStringLiteral("Nach Gesprächsdauer"));
    tabAnsicht->addTab(dgUhrzeit, QStringLiteral("Nach Uhrzeit"));
    lblAblesung = Benannt(new QLabel(this), "lblAblesung");
    lblAblesung->setWordWrap(true);
    lblBereiche = Benannt(new QLabel(this), "lblBereiche");
    lblBereiche->setWordWrap(true);
    lblBereiche->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A label takes no keyboard focus by default; with it the intervals can be reached, selected
    // and copied without a mouse.
    lblBereiche->setFocusPolicy(Qt::StrongFocus);
    lblBereiche->setAccessibleName(QStringLiteral("Günstigster Anbieter nach Bereichen"));
    lblHinweis = Benannt(new QLabel(this), "lblHinweis");
    lblHinweis->setWordWrap(true);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(tabAnsicht, 1);
    rechts->addWidget(lblAblesung);
    rechts->addWidget(lblBereiche);
    rechts->addWidget(lblHinweis);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    btnSpeichern = Benannt(
        knoepfe->addButton(QStringLiteral("Speichern unter…"), QDialogButtonBox::ActionRole),
        "btnSpeichern");
    knoepfe->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnSchliessen"));
    // Close has the reject role, so a click on it arrives here as rejected.
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnSpeichern, &QPushButton::clicked, this, &TfrmKostenverlauf::btnSpeichernClick);

    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts, 1);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben, 1);
    ganz->addWidget(knoepfe);

    // Connected only now, after the fields have their start values, so that filling them starts no
    // calculation; the constructor runs the first one. Another zone may mean the other provider
    // list, whose indexes name other providers, so the ticks are dropped before calculating.
    connect(cbxTarif, &QComboBox::currentIndexChanged, this, [this] {
        ListeFuellen({});
        Berechnen();
    });
    connect(cbAusland, &QCheckBox::toggled, this, [this](bool an) {
        cbxLand->setEnabled(an);
        Berechnen();
    });
    for (QComboBox* liste : {cbxLand, cbxTag})
        connect(liste, &QComboBox::currentIndexChanged, this, &TfrmKostenverlauf::Berechnen);
    // Waits for Enter or the loss of focus, so a half-typed time is not reported as an error.
    connect(edtBeginn, &QLineEdit::editingFinished, this, &TfrmKostenverlauf::Berechnen);
    for (QSpinBox* feld : {spnLaenge, spnDauer})
        connect(feld, &QSpinBox::valueChanged, this, &TfrmKostenverlauf::Berechnen);
    connect(lstAnbieter, &QListWidget::itemChanged, this, &TfrmKostenverlauf::AnbieterGeaendert);
    // Berechnen has filled both charts already, so a change of tab only replaces the texts; the
    // old read-out belonged to the other chart's x axis.
    connect(tabAnsicht, &QTabWidget::currentChanged, this, [this] {
        lblAblesung->clear();
        BereicheZeigen();
    });
    // Pointer moves reach just the visible view, so Ablesen can take the chart of the current tab
    // without asking which one sent the x.
    for (TDiagrammAnsicht* ansicht : {dgDauer, dgUhrzeit})
        connect(ansicht, &TDiagrammAnsicht::ZeigerBewegt, this, &TfrmKostenverlauf::Ablesen);
}

// The internet entry is the zone list's last item; a foreign call is a fixed-network call.
bool TfrmKostenverlauf::Internet() const {
    return !cbAusland->isChecked() && cbxTarif->currentIndex() == cbxTarif->count() - 1;
}

void TfrmKostenverlauf::ListeFuellen(const std::vector<int>& ausgewaehlt) {
    // Each item joins the list as it is constructed, so setting its flags and tick emits
    // itemChanged; without this guard every row could start a calculation on a half-filled list.
    ListeWirdGefuellt = true;
    lstAnbieter->clear();
    const TAnbieter& liste = Daten.Liste(Internet());
    for (int i = 0; i < liste.Count(); ++i) {
        auto* eintrag = new QListWidgetItem(ZuQString(AnbieterName(liste.Eintrag(i))), lstAnbieter);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        const bool an = std::find(ausgewaehlt.begin(), ausgewaehlt.end(), i) != ausgewaehlt.end();
        eintrag->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
    ListeWirdGefuellt = false;
}

// Row numbers serve as provider indexes, which holds because ListeFuellen adds one row per entry
// in list order and skips none.
std::vector<int> TfrmKostenverlauf::Ausgewaehlt() const {
    std::vector<int> indizes;
    for (int i = 0; i < lstAnbieter->count(); ++i)
        if (lstAnbieter->item(i)->checkState() == Qt::Checked)
            indizes.push_back(i);
    return indizes;
}

// A ninth tick is taken back with a note.
void TfrmKostenverlauf::AnbieterGeaendert(QListWidgetItem* eintrag) {
    if (ListeWirdGefuellt)
        return;
    // The new tick is already counted here: with eight ticked before, the size is 9 and exceeds
    // the limit.
    if (eintrag->checkState() == Qt::Checked &&
        static_cast<int>(Ausgewaehlt().size()) > DiagrammHoechstReihen) {
        // Taking the tick back emits itemChanged again; the guard stops that nested call from
        // recalculating an unchanged selection.
        ListeWirdGefuellt = true;
        eintrag->setCheckState(Qt::Unchecked);
        ListeWirdGefuellt = false;
        lblHinweis->setText(Hoechstens());
        // Leaves without Berechnen, which would replace the note with its own messages.
        return;
    }
    Berechnen();
}

// Fills both charts from the current inputs, whichever tab is showing. If a conversion error ends
// the attempt, a chart not yet handed to its view keeps its former picture, and the error's text
// replaces the messages gathered for the duration chart.
void TfrmKostenverlauf::Berechnen() {
    TVerlaufsAnfrage anfrage;
    anfrage.Internet = Internet();
    anfrage.Tarifbereich = cbxTarif->currentIndex();
    // −1 marks a domestic call; the country chosen in the disabled box must not get through.
    anfrage.Land = cbAusland->isChecked() ? cbxLand->currentIndex() : -1;
    anfrage.Tag = cbxTag->currentIndex();
    anfrage.Zeit = edtBeginn->text().trimmed().toStdString();
    const std::vector<int> anbieter = Ausgewaehlt();
    std::vector<std::string> fehler;
    std::vector<std::string> fehlerUhrzeit;
    try {
        // The time must be priceable: an hour beyond 23 has no price.
        if (StundeAusZeit(anfrage.Zeit) > 23 || RestSekunden(anfrage.Zeit) < 1)
            throw EConvertError("'" + anfrage.Zeit + "' is not a valid time");
        // The field counts minutes, the chart seconds: 240 min become 14400, the longest call
        // drawn.
        dgDauer->Zeigen(DauerDiagrammFuer(anfrage, anbieter, spnLaenge->value() * 60, Marke, Daten,
                                          Uhr, fehler));
        dgUhrzeit->Zeigen(UhrzeitDiagrammFuer(anfrage, anbieter, spnDauer->value(), SchrittStunde,
                                              Daten, Uhr, fehlerUhrzeit));
    } catch (const EConvertError& e) {
        fehler = {e.what()};
    }
    QStringList meldungen;
    for (const auto& f : fehler)
        meldungen << ZuQString(f);
    // A provider that cannot be priced may fail in both charts with the same message; it is then
    // listed once.
    for (const auto& f : fehlerUhrzeit)
        if (std::find(fehler.begin(), fehler.end(), f) == fehler.end())
            meldungen << ZuQString(f);
    if (anbieter.empty())
        meldungen << QStringLiteral(
            "Haken Sie links die Anbieter an, die Sie vergleichen möchten.");
    lblHinweis->setText(meldungen.join(QLatin1Char('\n')));
    // The read-out described a point of the previous picture.
    lblAblesung->clear();
    BereicheZeigen();
}

const TDiagrammAnsicht& TfrmKostenverlauf::AktuellesDiagramm() const {
    // Index 0 is the duration chart because Aufbauen adds its tab first; the two orders must
    // change together.
    return tabAnsicht->currentIndex() == 0 ? *dgDauer : *dgUhrzeit;
}

void TfrmKostenverlauf::BereicheZeigen() {
    const TDiagramm& d = AktuellesDiagramm().Diagramm();
    lblBereiche->setText(ZuQString(BereichsText(d.Bereiche, d.Reihen, d.Art)));
}

void TfrmKostenverlauf::Ablesen(int x) {
    lblAblesung->setText(ZuQString(Ablesung(AktuellesDiagramm().Diagramm(), x)));
}

// The file's ending chooses the format; a name without one is saved as SVG.
void TfrmKostenverlauf::btnSpeichernClick() {
    QString pfad =
        Dialoge.DateiWaehlen(this, TDateiwahl::Speichern, QStringLiteral("Speichern unter"),
                             QStringLiteral("Kostenverlauf.svg"),
                             QStringLiteral("SVG-Grafik (*.svg);;PNG-Bild (*.png)"));
    if (pfad.isEmpty())
        return;
    // Compared in lower case, so "Bild.PNG" is saved as PNG. Any other ending is kept and
    // extended: "Verlauf.jpg" becomes "Verlauf.jpg.svg" and holds SVG.
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung != QLatin1String("svg") && endung != QLatin1String("png"))
        pfad += QStringLiteral(".svg");
    const bool png = endung == QLatin1String("png");
    const QByteArray bild = DiagrammBild(AktuellesDiagramm().Diagramm(), BildGroesse,
                                         png ? TBildFormat::Png : TBildFormat::Svg);
    // Preset for a picture that comes back empty: the && below then skips DateiErsetzen, which is
    // otherwise handed this same string. \xDF is the ß in Windows-1252.
    std::string grund = "Das Bild lie\xDF sich nicht zeichnen";
    if (!bild.isEmpty() &&
        DateiErsetzen(pfad.toStdString(),
                      std::string(bild.constData(), static_cast<std::size_t>(bild.size())), grund))
        return;
    Dialoge.Fehler(this, QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2.")
                             .arg(pfad, ZuQString(grund)));
}

} // namespace brisomat
