/*
 * Shows one provider in a fixed-size dialog with two tabs: its text lines in a read-only field
 * with labels beside them, and one tariff line as a table of time bands for working days or the
 * weekend. The constructor first computes the text, then builds the widgets, writes the text and
 * presets zone and day type. Label positions and the first table fill wait for the first show
 * event. From then on a change of zone or day tab runs cbxTZoneChange, which fetches the
 * provider's data anew and fills the visible grid.
 */
#include "info/gui/short_info_dialog.hpp"

#include "controls/qt_text.hpp"
#include "data/convert.hpp"
#include "info/short_info.hpp"
#include "info/tariff_grid.hpp"
#include "controls/open_homepage.hpp"

#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int Breite = 437;
constexpr int Hoehe = 343;
constexpr int MemoBreite = 269;
constexpr int MemoHoehe = 221;
constexpr int MemoLinks = 130; // room for the longest label, "Telefongesellschaft"
constexpr int RasterZeilenhoehe = 16;
// The number of entries is also the grid's column count, so it must agree with the headings in
// TarifzeitKopf and the fields ZeilenSchreiben writes.
constexpr std::array<int, 5> Spaltenbreiten{91, 50, 50, 82, 63};
// Label1, lblHomepage and Label2 to Label5 stand beside the memo's first six lines,
// Label7 beside its last, the notes.
constexpr std::size_t ErsteZeilen = 6;
constexpr int TabWerktage = 0;

// The grid becomes a child of the page and fills it through a new layout, so the page must not
// have a layout yet.
QTableWidget* Raster(QWidget* seite, const char* name) {
    auto* raster = new QTableWidget(0, static_cast<int>(Spaltenbreiten.size()), seite);
    raster->setObjectName(QString::fromLatin1(name));
    raster->verticalHeader()->setVisible(false);
    raster->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    raster->verticalHeader()->setDefaultSectionSize(RasterZeilenhoehe);
    raster->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    raster->horizontalHeader()->setHighlightSections(false);
    raster->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    raster->setShowGrid(false);
    raster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raster->setSelectionBehavior(QAbstractItemView::SelectRows);
    raster->setSelectionMode(QAbstractItemView::SingleSelection);
    raster->setWordWrap(false);
    for (std::size_t k = 0; k < Spaltenbreiten.size(); ++k)
        raster->setColumnWidth(static_cast<int>(k), Spaltenbreiten[k]);
    auto* layout = new QVBoxLayout(seite);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(raster);
    return raster;
}

void KopfzeileSchreiben(QTableWidget* raster) {
    QStringList kopf;
    for (const char* text : TarifzeitKopf)
        kopf << QString::fromLatin1(text);
    raster->setHorizontalHeaderLabels(kopf);
}

// setRowCount drops surplus rows, so an empty list clears the grid. setItem hands each new item to
// the table, which deletes the one it replaces: going from three bands to one removes rows 1 and 2
// and renews the items of row 0.
void ZeilenSchreiben(QTableWidget* raster, const std::vector<TTarifzeitZeile>& zeilen) {
    raster->setRowCount(static_cast<int>(zeilen.size()));
    for (int r = 0; r < static_cast<int>(zeilen.size()); ++r) {
        const TTarifzeitZeile& z = zeilen[static_cast<std::size_t>(r)];
        const std::array<const std::string*, 5> texte{&z.Tarifzeit, &z.Beginn, &z.Ende, &z.Kosten,
                                                      &z.Pro};
        for (int k = 0; k < static_cast<int>(texte.size()); ++k)
            raster->setItem(r, k,
                            new QTableWidgetItem(ZuQString(*texte[static_cast<std::size_t>(k)])));
    }
}

} // namespace

// The list and the dialog service are kept as references and used after construction, so both must
// outlive this dialog.
TdlgKurzinfo::TdlgKurzinfo(QWidget* eltern, const TAnbieter& liste, int anbieterindex,
                           const QStringList& zonen, int zone, int tag, IDialoge& dialoge)
    : QDialog(eltern), Liste(liste), Anbieterindex(anbieterindex), Dialoge(dialoge) {
    const TAnbieterDaten daten = Liste.GetDaten(Anbieterindex);
    const std::vector<std::string> zeilen = Kurzinfo(daten); // may raise EConvertError
    setObjectName(QStringLiteral("dlgKurzinfo"));
    setWindowTitle(QStringLiteral("Kurzinformation - ") + ZuQString(daten.Name));
    setFixedSize(Breite, Hoehe);

    pcKurzinfo = new QTabWidget(this);
    pcKurzinfo->setObjectName(QStringLiteral("pcKurzinfo"));
    pcKurzinfo->setGeometry(8, 8, Breite - 16, Hoehe - 50);
    // Both pages start without a parent; addTab hands them to the tab widget, which then owns
    // them.
    auto* anbieter = new QWidget;
    anbieter->setObjectName(QStringLiteral("TSAnbieter"));
    auto* tarife = new QWidget;
    tarife->setObjectName(QStringLiteral("TSTarife"));
    pcKurzinfo->addTab(anbieter, QStringLiteral("Anbieter"));
    pcKurzinfo->addTab(tarife, QStringLiteral("Tarife"));
    // These two calls create the text field, combo box, tabs and grids; the member pointers are
    // unset before, so writing the text and FormCreate must come later.
    AnbieterSeiteAufbauen(anbieter, daten.Internet);
    TarifSeiteAufbauen(tarife);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry((Breite - 75) / 2, Hoehe - 34, 75, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    QStringList text;
    for (const std::string& zeile : zeilen)
        text << ZuQString(zeile);
    // Each entry becomes one text block as long as it holds no line break itself. Label placement
    // and the home-page click find their lines by block number, so they depend on the order in
    // which Kurzinfo delivers them.
    memKurzinfo->setPlainText(text.join(QLatin1Char('\n')));
    FormCreate(zonen, zone, tag);
}

void TdlgKurzinfo::AnbieterSeiteAufbauen(QWidget* seite, bool internet) {
    auto* gruppe = new QGroupBox(seite);
    auto* layout = new QVBoxLayout(seite);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(gruppe);
    memKurzinfo = new QPlainTextEdit(gruppe);
    memKurzinfo->setObjectName(QStringLiteral("memKurzinfo"));
    memKurzinfo->setReadOnly(true);
    memKurzinfo->setGeometry(MemoLinks, 14, MemoBreite, MemoHoehe);

    const std::vector<std::string> texte = KurzinfoBeschriftungen(internet);
    const char* namen[] = {"Label1", "lblHomepage", "Label2", "Label3",
                           "Label4", "Label5",      "Label7"};
    // Captions, object names and labels run in step, so KurzinfoBeschriftungen must deliver at
    // least one caption per slot for both kinds of provider.
    for (std::size_t i = 0; i < Beschriftungen.size(); ++i) {
        auto* label = new QLabel(ZuQString(texte[i]), gruppe);
        label->setObjectName(QString::fromLatin1(namen[i]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Beschriftungen[i] = label;
    }
    // Slot 1 is the home page for both kinds of provider, just as block 1 of the text is.
    lblHomepage = Beschriftungen[1];
    lblHomepage->setCursor(Qt::PointingHandCursor);
    lblHomepage->setToolTip(
        QStringLiteral("Klicken, um auf die Homepage des Anbieters zu gelangen!"));
    // QLabel has no signal for a plain click, so the dialog watches the label's events and
    // eventFilter picks out the mouse release.
    lblHomepage->installEventFilter(this);
}

void TdlgKurzinfo::TarifSeiteAufbauen(QWidget* seite) {
    auto* beschriftung = new QLabel(QStringLiteral("Tarifbereich:"), seite);
    beschriftung->setGeometry(8, 12, 80, 20);
    cbxTZone = new QComboBox(seite);
    cbxTZone->setObjectName(QStringLiteral("cbxTZone"));
    cbxTZone->setGeometry(90, 10, 220, 22);
    beschriftung->setBuddy(cbxTZone);
    pcZeit = new QTabWidget(seite);
    pcZeit->setObjectName(QStringLiteral("pcZeit"));
    pcZeit->setGeometry(8, 40, Breite - 16 - 6 - 16, Hoehe - 50 - 40 - 40);
    TSWerktag = new QWidget;
    TSWerktag->setObjectName(QStringLiteral("TSWerktag"));
    TSWochenende = new QWidget;
    TSWochenende->setObjectName(QStringLiteral("TSWochenende"));
    pcZeit->addTab(TSWerktag, QStringLiteral("Werktage"));
    pcZeit->addTab(TSWochenende, QStringLiteral("Wochende"));
    sgWerktag = Raster(TSWerktag, "sgWerktag");
    sgWochenende = Raster(TSWochenende, "sgWochenende");
}

void TdlgKurzinfo::FormCreate(const QStringList& zonen, int zone, int tag) {
    KopfzeilenSchreiben();
    cbxTZone->addItems(zonen);
    // The main window's internet entry has no item here: nothing is selected.
    cbxTZone->setCurrentIndex(zone >= 0 && zone < cbxTZone->count() ? zone : -1);
    // Day type 0 opens the working-day tab, any other value the weekend tab.
    pcZeit->setCurrentIndex(tag != TabWerktage ? 1 : 0);
    // Connected after the presets, so that choosing zone and tab above neither fills a grid nor
    // raises a message before the dialog is visible.
    connect(cbxTZone, &QComboBox::currentIndexChanged, this, &TdlgKurzinfo::cbxTZoneChange);
    connect(pcZeit, &QTabWidget::currentChanged, this, &TdlgKurzinfo::pcZeitChange);
}

void TdlgKurzinfo::KopfzeilenSchreiben() {
    KopfzeileSchreiben(sgWerktag);
    KopfzeileSchreiben(sgWochenende);
}

// The grid is filled when the dialog first shows, not at every activation: a message
// about a band would otherwise bring itself back each time it closes.
void TdlgKurzinfo::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (!Gefuellt) {
        // Set before the fill, so a further show event arriving while it still runs does not start
        // a second one.
        Gefuellt = true;
        BeschriftungenAusrichten();
        cbxTZoneChange();
    }
}

// Each label stands at the height of its memo line, found once the memo knows its width
// and has wrapped its lines.
void TdlgKurzinfo::BeschriftungenAusrichten() {
    const QTextDocument* text = memKurzinfo->document();
    const int letzte = text->blockCount() - 1;
    const int links = 2;
    const int breite = MemoLinks - links - 6;
    for (std::size_t i = 0; i < Beschriftungen.size(); ++i) {
        const int zeile = i < ErsteZeilen ? static_cast<int>(i) : letzte;
        // cursorRect gives the start of the block in viewport coordinates. Adding the offsets of
        // viewport and memo converts it to the group box, the parent of labels and memo alike. A
        // wrapped line thus has its label at its first row.
        const QRect ort = memKurzinfo->cursorRect(QTextCursor(text->findBlockByNumber(zeile)));
        const int y = memKurzinfo->y() + memKurzinfo->viewport()->y() + ort.y();
        Beschriftungen[i]->setGeometry(links, y, breite, ort.height());
    }
}

// Fills just the grid of the visible day tab; the other keeps its old rows until pcZeitChange
// runs.
void TdlgKurzinfo::cbxTZoneChange() {
    KopfzeilenSchreiben();
    const TAnbieterDaten daten = Liste.GetDaten(Anbieterindex);
    const int index = KurzinfoTarifindex(daten.Internet, cbxTZone->currentIndex());
    const bool werktage = pcZeit->currentIndex() == TabWerktage;
    QTableWidget* raster = werktage ? sgWerktag : sgWochenende;
    TTarifraster zeilen;
    // An index without a tariff line leaves the result empty, which clears the grid without a
    // message.
    if (index >= 0 && index < static_cast<int>(daten.Tarife.size())) {
        const TTarife& tarif = daten.Tarife[static_cast<std::size_t>(index)];
        // For example, a band from 08 to 18 with value 90 and the Takt code "0#0.06" gives "8
        // Uhr", "18 Uhr", "0.06" and "90 Sek.".
        zeilen = TarifRaster(werktage ? tarif.Werktag : tarif.Wochenende, tarif.Takt);
    }
    // Rows come before the message, so the bands read ahead of a faulty one are already in the
    // grid when it is reported.
    ZeilenSchreiben(raster, zeilen.Zeilen);
    if (!zeilen.Fehler.empty())
        Dialoge.Fehler(this, ZuQString(zeilen.Fehler));
}

// A zone change reaches one grid only, so the tab coming to the front must be filled again or it
// would show the rows of an earlier zone, or none.
void TdlgKurzinfo::pcZeitChange() {
    cbxTZoneChange();
}

// The address is taken from block 1 of the displayed text, not from the provider list.
void TdlgKurzinfo::lblHomepageClick() {
    HomepageOeffnen(Dialoge, this,
                    AusQString(memKurzinfo->document()->findBlockByNumber(1).text()));
}

// A left-button release on the home-page label is consumed here; other events go on to QDialog, so
// the label still gets its tooltip and repaint events.
bool TdlgKurzinfo::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == lblHomepage && ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        lblHomepageClick();
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

} // namespace brisomat
