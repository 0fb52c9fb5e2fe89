/*
 * Shows the log in two tables, the calls and their sums per provider, narrowed by a month and a
 * provider. Loading fetches all calls, rebuilds the two filters and then displays; changing a
 * filter only displays again from the calls already held. The filtered list is what the sums, the
 * deletion and the export work on, and its order is that of the table rows, so a row number serves
 * as an index into it. Deleting ends in a fresh load.
 */
#include "calllog/gui/call_log_window.hpp"

#include "calllog/call_log_view.hpp"
#include "calllog/csv_export.hpp"
#include "controls/named_widget.hpp"
#include "controls/qt_text.hpp"
#include "data/files.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cstdint>
#include <set>

namespace brisomat {
namespace {

constexpr int Breite = 820;
constexpr int Hoehe = 560;
// Also compared with the box's current text to recognise that no month is chosen, so the entry and
// the test must share this constant.
const QString AlleMonate = QStringLiteral("Alle Monate");
const QString AlleAnbieter = QStringLiteral("Alle Anbieter");

// Starts with no rows; the display code sets the row count before it fills cells. The cells are
// read-only and selection goes by whole rows, as deletion works on whole calls.
QTableWidget* Tabelle(QWidget* eltern, const char* name, const QStringList& spalten) {
    auto* t = Benannt(new QTableWidget(0, static_cast<int>(spalten.size()), eltern), name);
    t->setHorizontalHeaderLabels(spalten);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Numbers line up at the right: the columns from `ersteZahl` on, but `text`.
void Zeile(QTableWidget* t, int zeile, const std::vector<std::string>& texte, std::size_t ersteZahl,
           std::size_t text = SIZE_MAX) {
    // The row must already exist, since setItem does not add one. The table owns its items and
    // deletes the one that a new item replaces, so repeated filling leaks nothing.
    for (std::size_t spalte = 0; spalte < texte.size(); ++spalte) {
        auto* zelle = new QTableWidgetItem(ZuQString(texte[spalte]));
        // With the default for `text` no column is excepted, as no column index reaches SIZE_MAX.
        if (spalte >= ersteZahl && spalte != text)
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(zeile, static_cast<int>(spalte), zelle);
    }
}

} // namespace

TAnrufprotokollFenster::TAnrufprotokollFenster(IAnrufablage& ablage, const TAdressbuch& buch,
                                               IDialoge& dialoge, QWidget* parent)
    : QDialog(parent), Ablage(ablage), Buch(buch), Dialoge(dialoge) {
    setObjectName(QStringLiteral("dlgAnrufprotokoll"));
    setWindowTitle(QStringLiteral("Anrufprotokoll"));
    lblHinweis = Benannt(new QLabel(ZuQString(Ablage.Hinweis()), this), "lblHinweis");
    lblHinweis->setWordWrap(true);
    // A hint from the store does more than show here: while there is one, Anzeigen keeps the
    // delete button disabled.
    lblHinweis->setVisible(!Ablage.Hinweis().empty());
    cbxMonat = Benannt(new QComboBox(this), "cbxMonat");
    cbxAnbieter = Benannt(new QComboBox(this), "cbxAnbieter");
    sgAnrufe =
        Tabelle(this, "sgAnrufe",
                {QStringLiteral("Datum"), QStringLiteral("Nummer"), QStringLiteral("Anbieter"),
                 QStringLiteral("Dauer"), QStringLiteral("Kosten"), QStringLiteral("Günstigster"),
                 QStringLiteral("Differenz")});
    sgSummen =
        Tabelle(this, "sgSummen",
                {QStringLiteral("Anbieter"), QStringLiteral("Anrufe"), QStringLiteral("Dauer"),
                 QStringLiteral("Kosten"), QStringLiteral("gespart"), QStringLiteral("möglich")});
    sgSummen->setSelectionMode(QAbstractItemView::NoSelection);
    lblGesamt = Benannt(new QLabel(this), "lblGesamt");
    btnLoeschen = Benannt(new QPushButton(QStringLiteral("&Löschen"), this), "btnLoeschen");
    btnExportieren =
        Benannt(new QPushButton(QStringLiteral("&Exportieren…"), this), "btnExportieren");
    btnSchliessen = Benannt(new QPushButton(QStringLiteral("&Schließen"), this), "btnSchliessen");

    auto* filter = new QHBoxLayout;
    auto* lblMonat = new QLabel(QStringLiteral("&Monat:"), this);
    lblMonat->setBuddy(cbxMonat);
    auto* lblAnbieter = new QLabel(QStringLiteral("A&nbieter:"), this);
    lblAnbieter->setBuddy(cbxAnbieter);
    filter->addWidget(lblMonat);
    filter->addWidget(cbxMonat);
    filter->addWidget(lblAnbieter);
    filter->addWidget(cbxAnbieter, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnLoeschen);
    knoepfe->addWidget(btnExportieren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblHinweis);
    spalte->addLayout(filter);
    // The stretch factors give the calls three parts of the spare height and the sums one.
    spalte->addWidget(sgAnrufe, 3);
    spalte->addWidget(sgSummen, 1);
    spalte->addWidget(lblGesamt);
    spalte->addLayout(knoepfe);
    // The fixed size is only a minimum for the start: a larger size hint, for example from wide
    // fonts, wins in each direction.
    resize(QSize(Breite, Hoehe).expandedTo(sizeHint()));

    connect(cbxMonat, &QComboBox::currentIndexChanged, this, &TAnrufprotokollFenster::Anzeigen);
    connect(cbxAnbieter, &QComboBox::currentIndexChanged, this, &TAnrufprotokollFenster::Anzeigen);
    connect(btnLoeschen, &QPushButton::clicked, this, &TAnrufprotokollFenster::btnLoeschenClick);
    connect(btnExportieren, &QPushButton::clicked, this,
            &TAnrufprotokollFenster::btnExportierenClick);
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last, because it fills widgets that must all exist by now.
    Laden();
}

void TAnrufprotokollFenster::Laden() {
    // The log is read anew as a whole, so the filters and tables that follow reflect the store and
    // not an earlier state.
    Alle = Ablage.Anrufe();
    FilterFuellen();
    Anzeigen();
}

// The newest month first, as the one most often looked at; the choices made stay.
void TAnrufprotokollFenster::FilterFuellen() {
    // Both choices are read before the boxes are cleared, which would lose them.
    const QString monat = GewaehlterMonat();
    const QString anbieter = GewaehlterAnbieter();
    // Clearing and filling change the current index, and each change would run Anzeigen on
    // half-filled boxes. The blockers hold until the method returns; Laden then displays once.
    const QSignalBlocker m(cbxMonat);
    const QSignalBlocker a(cbxAnbieter);
    cbxMonat->clear();
    const std::vector<std::string> monate = Monate(Alle);
    // Monate sorts ascending, so walking it backwards puts the newest month at index 0, which a
    // newly filled box selects by itself.
    for (auto it = monate.rbegin(); it != monate.rend(); ++it)
        cbxMonat->addItem(QString::fromStdString(*it));
    cbxMonat->addItem(AlleMonate);
    cbxAnbieter->clear();
    // Must stay the first item: GewaehlterAnbieter recognises it by its position.
    cbxAnbieter->addItem(AlleAnbieter);
    for (const std::string& name : AnbieterImProtokoll(Alle))
        cbxAnbieter->addItem(ZuQString(name));
    // findText gives −1 when the month is gone, for example after its last call was deleted; max
    // turns that into index 0, the first entry.
    if (!monat.isEmpty())
        cbxMonat->setCurrentIndex(std::max(0, cbxMonat->findText(monat)));
    if (!anbieter.isEmpty())
        cbxAnbieter->setCurrentIndex(std::max(0, cbxAnbieter->findText(anbieter)));
}

QString TAnrufprotokollFenster::GewaehlterMonat() const {
    return cbxMonat->currentText() == AlleMonate ? QString() : cbxMonat->currentText();
}

QString TAnrufprotokollFenster::GewaehlterAnbieter() const {
    // Tested by index, not by text, so a provider's name cannot be mistaken for the "all" entry;
    // an empty box, at −1, also counts as no choice.
    return cbxAnbieter->currentIndex() <= 0 ? QString() : cbxAnbieter->currentText();
}

void TAnrufprotokollFenster::Anzeigen() {
    // Row i of the table is element i of this list, and deletion depends on it. Sorting the table
    // on its own would break that link.
    Gezeigt =
        AnrufeFiltern(Alle, GewaehlterMonat().toStdString(), AusQString(GewaehlterAnbieter()));
    sgAnrufe->setRowCount(static_cast<int>(Gezeigt.size()));
    for (std::size_t i = 0; i < Gezeigt.size(); ++i) {
        const TAnrufZeile z = AnrufZeile(Gezeigt[i], Buch);
        // Right-aligned from column 3, the duration, on; column 5 holds provider names and stays
        // left-aligned.
        Zeile(sgAnrufe, static_cast<int>(i),
              {z.Datum, z.Nummer, z.Anbieter, z.Dauer, z.Kosten, z.Guenstigste, z.Differenz}, 3, 5);
    }
    sgAnrufe->resizeColumnsToContents();
    SummenAnzeigen();
    // Deleting needs a store without a hint, whereas exporting needs only calls on show.
    btnLoeschen->setEnabled(Ablage.Hinweis().empty() && !Gezeigt.empty());
    btnExportieren->setEnabled(!Gezeigt.empty());
}

void TAnrufprotokollFenster::SummenAnzeigen() {
    // Calls without a price are listed above but not summed: of five calls shown, one of them
    // without a duration, the total counts four.
    const std::vector<TSumme> summen = SummenJeAnbieter(Gezeigt);
    sgSummen->setRowCount(static_cast<int>(summen.size()));
    const auto texte = [](const std::string& name, const TSumme& s) {
        return std::vector<std::string>{name,
                                        std::to_string(s.Anrufe),
                                        DauerText(s.Sekunden),
                                        BetragText(s.Kosten),
                                        BetragText(s.Gespart()),
                                        BetragText(s.Moeglich())};
    };
    for (std::size_t i = 0; i < summen.size(); ++i)
        Zeile(sgSummen, static_cast<int>(i), texte(summen[i].Anbieter, summen[i]), 1);
    sgSummen->resizeColumnsToContents();
    // Added up from the rows just shown, so the line below always agrees with the table.
    const TSumme g = Gesamtsumme(summen);
    // The first arg fills %1, the lowest marker; the second call fills %2 to %5 together, in the
    // order of its arguments.
    lblGesamt->setText(QStringLiteral("Summe: %1 Anrufe, %2, %3 €uro – gespart %4 €uro, "
                                      "möglich %5 €uro")
                           .arg(g.Anrufe)
                           .arg(ZuQString(DauerText(g.Sekunden)), ZuQString(BetragText(g.Kosten)),
                                ZuQString(BetragText(g.Gespart())),
                                ZuQString(BetragText(g.Moeglich()))));
}

void TAnrufprotokollFenster::btnLoeschenClick() {
    // The set keeps each row once and in ascending order, whatever order the rows were selected
    // in.
    std::set<int> zeilen;
    for (const QModelIndex& index : sgAnrufe->selectionModel()->selectedRows())
        zeilen.insert(index.row());
    if (zeilen.empty())
        return;
    const QString frage = zeilen.size() == 1
                              ? QStringLiteral("Soll der ausgewählte Anruf gelöscht werden?")
                              : QStringLiteral("Sollen die %1 ausgewählten Anrufe gelöscht werden?")
                                    .arg(zeilen.size());
    // Nothing has been changed up to here, so declining leaves the log and the selection as they
    // were.
    if (!Dialoge.Frage(this, QStringLiteral("Anrufprotokoll"), frage))
        return;
    // The store knows calls by their Id, not by row, so the rows are translated while Gezeigt
    // still matches the table.
    std::vector<std::int64_t> ids;
    for (int zeile : zeilen)
        ids.push_back(Gezeigt[static_cast<std::size_t>(zeile)].Id);
    std::string fehler;
    // The literal is Windows-1252, hence ZuQString rather than QStringLiteral as elsewhere.
    if (!Ablage.Loeschen(ids, fehler))
        Dialoge.Fehler(this, ZuQString("Die Anrufe konnten nicht gel\xF6scht werden: " + fehler));
    // Runs after a failure too, so the window shows what the store holds then, not what the
    // deletion was meant to leave.
    Laden();
}

void TAnrufprotokollFenster::btnExportierenClick() {
    const QString monat = GewaehlterMonat();
    // The proposed name carries the chosen month: "Anrufe-2024-03.csv", or "Anrufe.csv" for all
    // months. The provider filter does not appear in it, though it narrows what is exported.
    const QString pfad = Dialoge.DateiWaehlen(
        this, TDateiwahl::Speichern, QStringLiteral("Anrufprotokoll exportieren"),
        QStringLiteral("Anrufe%1.csv").arg(monat.isEmpty() ? QString() : "-" + monat),
        QStringLiteral("CSV-Dateien (*.csv)"));
    // An empty path means that no file was chosen, and nothing is written.
    if (pfad.isEmpty())
        return;
    std::string grund;
    // Writes the filtered calls, in table order. In the error text, path and reason are filled in
    // by one arg call, so a "%2" inside the path is not taken for a marker.
    if (!DateiErsetzen(PfadAusQString(pfad), AnrufeAlsCsv(Gezeigt), grund))
        Dialoge.Fehler(this, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                                 .arg(pfad, ZuQString(grund)));
}

} // namespace brisomat
