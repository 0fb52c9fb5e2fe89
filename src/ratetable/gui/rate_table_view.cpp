/*
 * Shows the computed rates as a coloured table and turns clicks and menu choices into signals
 * about a provider. Anzeigen keeps its own copy of the rows in Tabellenzeilen and their colours in
 * Farben; the two run in parallel, and ZeilenZeigen builds the visible cells from them. MausY
 * remembers where the mouse last pressed or opened the menu: 0 for the header, 1 and up for rows,
 * -1 for empty space. The menu actions look up their row through it, so it must be set before the
 * menu opens.
 */
#include "ratetable/gui/rate_table_view.hpp"

#include "controls/qt_text.hpp"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <array>

namespace brisomat {
namespace {

constexpr int ZeilenHoehe = 18;
constexpr int Spaltenzahl = 3;

QColor Farbe(TZeilenFarbe farbe) {
    switch (farbe) {
    case TZeilenFarbe::Limone:
        return {0, 255, 0};
    case TZeilenFarbe::Gelb:
        return {255, 255, 0};
    case TZeilenFarbe::Fuchsia:
        return {255, 0, 255};
    case TZeilenFarbe::Rot:
        return {255, 0, 0};
    case TZeilenFarbe::Standard:
        break;
    }
    // An invalid colour, meaning none; ZeilenZeigen does not ask for the colour of a Standard row.
    return {};
}

// A selected row keeps its colour while the grid has the focus; without the focus the
// selection colour shows which row was chosen.
class TFarbzellen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        const auto* tabelle = qobject_cast<const QTableWidget*>(parent());
        // Only coloured cells have a background set, so rows without a colour show the selection
        // in either case. With the flag left on, the style would paint the selection over the
        // row's colour.
        if (index.data(Qt::BackgroundRole).isValid() && tabelle && tabelle->hasFocus())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

TTarifTabelle::TTarifTabelle(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("sgTabelle"));
    setColumnCount(Spaltenzahl);
    setRowCount(0);
    setHorizontalHeaderLabels({QStringLiteral("Telefongesellschaft"),
                               QStringLiteral("Netzvorwahl - Takt"),
                               QStringLiteral("Kosten in €uro")});
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(ZeilenHoehe);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width the same for few and many rows, and
    // SpaltenAnpassen derives the columns from that width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The table is passed as parent both for ownership and because the delegate finds the table
    // through parent() to ask for its focus.
    setItemDelegate(new TFarbzellen(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TTarifTabelle::KopfKlick);
    PopupMenueAufbauen();
}

void TTarifTabelle::PopupMenueAufbauen() {
    pmTabelle = new QMenu(this);
    pmTabelle->setObjectName(QStringLiteral("pmTabelle"));
    const auto eintrag = [this](const char* text, const char* name) {
        QAction* aktion = pmTabelle->addAction(QString::fromUtf8(text));
        aktion->setObjectName(QString::fromLatin1(name));
        return aktion;
    };
    pmiAnbieterabwhlen = eintrag("&Anbieter abwählen", "pmiAnbieterabwhlen");
    pmiAlleAnbieter = eintrag("Alle A&nbieter anzeigen", "pmiAlleAnbieter");
    pmTabelle->addSeparator();
    pmiKurzinformationen = eintrag("&Kurzinformationen", "pmiKurzinformationen");
    pmiKurzinformationen->setEnabled(false);
    pmiHomepage = eintrag("Anbieter-&Homepage anzeigen", "pmiHomepage");
    pmiVergleichen = eintrag("Mit den Günstigsten vergleichen", "pmiVergleichen");
    // The row comes from MausY and not from the mouse's present position, which is over the menu
    // by the time an action is triggered.
    connect(pmiVergleichen, &QAction::triggered, this,
            [this] { FuerZeileUnterMaus(&TTarifTabelle::MitGuenstigstenVergleichen); });
    connect(pmiAnbieterabwhlen, &QAction::triggered, this,
            [this] { FuerZeileUnterMaus(&TTarifTabelle::AnbieterAbwaehlen); });
    // Concerns no single row, so it is passed on directly and also works from the header or empty
    // space.
    connect(pmiAlleAnbieter, &QAction::triggered, this, &TTarifTabelle::AlleAnbieterAnzeigen);
    connect(pmiKurzinformationen, &QAction::triggered, this,
            [this] { FuerZeileUnterMaus(&TTarifTabelle::KurzinformationenAnzeigen); });
    connect(pmiHomepage, &QAction::triggered, this,
            [this] { FuerZeileUnterMaus(&TTarifTabelle::HomepageAnzeigen); });

    // The menu opens at the row under the mouse, the header counting as row 0. The
    // position comes in the viewport's coordinates, as the rows are laid out.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const int zeile = rowAt(p.y());
        // rowAt gives -1 below the last row; a real row is stored one higher, because 0 stands for
        // the header.
        MausY = zeile < 0 ? -1 : zeile + 1;
        pmTabelle->popup(viewport()->mapToGlobal(p));
    });
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                MausY = 0;
                pmTabelle->popup(horizontalHeader()->mapToGlobal(p));
            });
}

void TTarifTabelle::KurzinformationenAnbieten(bool an) {
    pmiKurzinformationen->setEnabled(an);
}

void TTarifTabelle::Anzeigen(const std::vector<TTabellenZeile>& zeilen, bool farbig, int tarifindex,
                             int letzteZone) {
    Tabellenzeilen = zeilen;
    // The colour says how cheap a provider is: it is fixed here, in the cheapest-first
    // order, and travels with its row when a header click sorts the table.
    Farben.clear();
    // ZeilenFarbe gets the rank counted from 1, so the rows must arrive here already in
    // cheapest-first order.
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        Farben.push_back(
            ZeilenFarbe(static_cast<int>(r) + 1, zeilen, farbig, tarifindex, letzteZone));
    ZeilenZeigen();
    SpaltenAnpassen();
}

void TTarifTabelle::ZeilenZeigen() {
    // Shrinking the count makes Qt delete the cells of the dropped rows.
    setRowCount(static_cast<int>(Tabellenzeilen.size()));
    for (int r = 0; r < static_cast<int>(Tabellenzeilen.size()); ++r) {
        const TTabellenZeile& zeile = Tabellenzeilen[static_cast<std::size_t>(r)];
        const std::array<const TZellenText*, Spaltenzahl> texte{&zeile.Name, &zeile.Takt,
                                                                &zeile.Kosten};
        const TZeilenFarbe farbe = Farben[static_cast<std::size_t>(r)];
        for (int k = 0; k < Spaltenzahl; ++k) {
            auto* zelle =
                new QTableWidgetItem(ZuQString(texte[static_cast<std::size_t>(k)]->str()));
            if (farbe != TZeilenFarbe::Standard) {
                zelle->setBackground(Farbe(farbe));
                // Set together with the background, since a dark desktop theme's light text would
                // be hard to read on these bright colours.
                zelle->setForeground(Qt::black);
            }
            // The table takes ownership of the new cell and deletes the one it replaces.
            setItem(r, k, zelle);
        }
    }
}

// The column widths follow the visible width: four, three and the rest of ten parts.
void TTarifTabelle::SpaltenAnpassen() {
    // The division comes first, so the rounding remainder falls to the last column: a width of 457
    // gives 180, 135 and 457 - 180 - 135 - 4 = 138.
    const int w = viewport()->width();
    setColumnWidth(0, (w / 10) * 4);
    setColumnWidth(1, (w / 10) * 3);
    setColumnWidth(2, w - (w / 10) * 4 - (w / 10) * 3 - 4);
}

// Called with the viewport's new size, which the layout settles after the window's resize.
void TTarifTabelle::resizeEvent(QResizeEvent* ereignis) {
    QTableWidget::resizeEvent(ereignis);
    SpaltenAnpassen();
}

void TTarifTabelle::mousePressEvent(QMouseEvent* ereignis) {
    const int zeile = rowAt(ereignis->position().toPoint().y());
    // Stored before the base class handles the press, because that emits signals whose receivers
    // may already need the row.
    MausY = zeile < 0 ? -1 : zeile + 1;
    QTableWidget::mousePressEvent(ereignis);
}

void TTarifTabelle::KopfKlick(int spalte) {
    // The rows are about to change places, so a remembered row number would point at another
    // provider.
    MausY = 0;
    std::vector<TTabellenZeile> zeilen;
    std::vector<TZeilenFarbe> farben;
    // The indexes refer to the rows as they stand now, after earlier clicks, and not to the order
    // Anzeigen received. One pass reorders rows and colours alike, which keeps them parallel; new
    // vectors are filled because the old ones are still being read.
    for (std::size_t i : SpaltenReihenfolge(Tabellenzeilen, spalte)) {
        zeilen.push_back(Tabellenzeilen[i]);
        farben.push_back(Farben[i]);
    }
    Tabellenzeilen = std::move(zeilen);
    Farben = std::move(farben);
    ZeilenZeigen();
}

// The pointer is valid only until Anzeigen or KopfKlick next replaces the rows. The header and
// empty space give null.
const TTabellenZeile* TTarifTabelle::ZeileUnterMaus() const {
    if (MausY < 1 || MausY > static_cast<int>(Tabellenzeilen.size()))
        return nullptr;
    return &Tabellenzeilen[static_cast<std::size_t>(MausY - 1)];
}

void TTarifTabelle::FuerZeileUnterMaus(void (TTarifTabelle::*signal)(bool, int)) {
    // A row with a negative provider number sends no signal. Both values are passed by value, so a
    // receiver may call Anzeigen and replace the rows without disturbing them.
    if (const TTabellenZeile* zeile = ZeileUnterMaus(); zeile && zeile->Anbieter >= 0)
        emit(this->*signal)(zeile->Internet, zeile->Anbieter);
}

} // namespace brisomat
