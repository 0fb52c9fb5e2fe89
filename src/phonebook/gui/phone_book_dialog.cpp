/*
 * Shows a TAdressbuch, held by reference, so the book must outlive the dialog. Each list line
 * keeps its entry's index in the book as item data, and the handlers read it back through
 * GewaehlterEintrag. A new, edited or deleted entry goes straight into the book, and NamenFuellen
 * then rebuilds the list, because indexes and sort order may have shifted. Nothing here writes the
 * file, and cancelling the dialog does not take back changes already made to the book.
 */
#include "phonebook/gui/phone_book_dialog.hpp"

#include "controls/qt_text.hpp"
#include "phonebook/gui/business_card_dialog.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace brisomat {
namespace {

constexpr int Breite = 307;
constexpr int Hoehe = 262;
constexpr int ListenSeite = 213;
constexpr int KnopfBreite = 75;

// At least the design's width; wider when the font needs it, so no caption is cut.
QPushButton* Knopf(QWidget* eltern, const char* text, const char* name) {
    auto* knopf = new QPushButton(QString::fromUtf8(text), eltern);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setMinimumWidth(KnopfBreite);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them.
    knopf->setAutoDefault(false);
    return knopf;
}

} // namespace

QString SchreibschutzHinweis(const TAdressbuch& buch) {
    // Both texts go into a single arg call, which fills the places in one pass; with chained calls
    // a "%2" inside the path would itself be replaced.
    return QStringLiteral("Das Telefonbuch \"%1\" %2. Damit es nicht überschrieben wird, sind "
                          "Änderungen in dieser Sitzung gesperrt.")
        .arg(PfadZuQString(buch.Dateiname()), ZuQString(buch.Schreibschutz()));
}

TdlgTelefonbuch::TdlgTelefonbuch(TAdressbuch& buch, IDialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), Buch(buch), Dialoge(dialoge) {
    setWindowTitle(QStringLiteral("Telefonbuch"));
    lbNamen = new QListWidget(this);
    lbNamen->setObjectName(QStringLiteral("lbNamen"));
    lbNamen->setMinimumSize(ListenSeite, ListenSeite);
    btnNeu = Knopf(this, "&Neu", "btnNeu");
    btnBearbeiten = Knopf(this, "&Bearbeiten", "btnBearbeiten");
    btnLoeschen = Knopf(this, "&Loeschen", "btnLoeschen");
    btnUebernehmen = Knopf(this, "&Übernehmen", "btnUebernehmen");
    btnAbbrechen = Knopf(this, "&Abbrechen", "btnAbbrechen");
    lblSchreibschutz = new QLabel(this);
    lblSchreibschutz->setObjectName(QStringLiteral("lblSchreibschutz"));
    lblSchreibschutz->setWordWrap(true);

    // The list with the editing buttons beside it, the closing buttons under them, and
    // the read-only note at the bottom.
    auto* raster = new QGridLayout(this);
    raster->addWidget(lbNamen, 0, 0, 4, 2);
    raster->addWidget(btnNeu, 0, 2);
    raster->addWidget(btnBearbeiten, 1, 2);
    raster->addWidget(btnLoeschen, 2, 2);
    raster->setRowStretch(3, 1);
    raster->addWidget(btnUebernehmen, 4, 1, Qt::AlignRight);
    raster->addWidget(btnAbbrechen, 4, 2);
    raster->setColumnStretch(0, 1);
    raster->addWidget(lblSchreibschutz, 5, 0, 1, 3);
    if (Buch.Schreibgeschuetzt()) {
        lblSchreibschutz->setText(SchreibschutzHinweis(Buch));
        // Taking an entry stays possible in a read-only book; just the three buttons that change
        // it are locked.
        for (QPushButton* knopf : {btnNeu, btnBearbeiten, btnLoeschen})
            knopf->setEnabled(false);
    } else {
        lblSchreibschutz->setVisible(false);
    }
    // Comes after the layout and the note are set up, so that sizeHint counts them; the larger
    // value wins for width and height separately.
    resize(QSize(Breite, Hoehe).expandedTo(sizeHint()));

    connect(btnNeu, &QPushButton::clicked, this, &TdlgTelefonbuch::btnNeuClick);
    connect(btnBearbeiten, &QPushButton::clicked, this, &TdlgTelefonbuch::btnBearbeitenClick);
    connect(btnLoeschen, &QPushButton::clicked, this, &TdlgTelefonbuch::btnLoeschenClick);
    connect(btnUebernehmen, &QPushButton::clicked, this, &TdlgTelefonbuch::btnUebernehmenClick);
    connect(lbNamen, &QListWidget::itemDoubleClicked, this, &TdlgTelefonbuch::btnUebernehmenClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    NamenFuellen();
}

void TdlgTelefonbuch::NamenFuellen() {
    lbNamen->clear();
    for (int index : Buch.AnzeigeReihenfolge()) {
        auto* zeile = new QListWidgetItem(ZuQString(AnzeigeText(Buch.GetPerson(index))), lbNamen);
        // The line number cannot stand for the entry, since the lines are sorted: the first line
        // may well be entry 7 of the book.
        zeile->setData(Qt::UserRole, index);
    }
}

int TdlgTelefonbuch::GewaehlterEintrag() const {
    const QListWidgetItem* zeile = lbNamen->currentItem();
    // In Qt an item can be current without being selected, so both are checked before its index
    // counts as a choice.
    return zeile && zeile->isSelected() ? zeile->data(Qt::UserRole).toInt() : -1;
}

void TdlgTelefonbuch::btnUebernehmenClick() {
    // With no line selected this stores -1 and the dialog still closes as accepted, so the caller
    // has to check Uebernommen as well.
    Eintrag = GewaehlterEintrag();
    accept();
}

void TdlgTelefonbuch::btnNeuClick() {
    TdlgVisitenkarte karte(Dialoge, this);
    if (karte.exec() != QDialog::Accepted)
        return;
    // The index -1 makes SetPerson append.
    Buch.SetPerson(-1, karte.Person());
    NamenFuellen();
}

void TdlgTelefonbuch::btnBearbeitenClick() {
    const int index = GewaehlterEintrag();
    if (index < 0)
        return;
    TdlgVisitenkarte karte(Dialoge, this);
    karte.PersonSetzen(Buch.GetPerson(index));
    if (karte.exec() != QDialog::Accepted)
        return;
    Buch.SetPerson(index, karte.Person());
    NamenFuellen();
}

void TdlgTelefonbuch::btnLoeschenClick() {
    if (!Dialoge.Frage(this, QStringLiteral("Achtung"),
                       QStringLiteral("Soll der Eintrag wirklich gelöscht werden?")))
        return;
    const int index = GewaehlterEintrag();
    if (index < 0)
        return;
    // Entries behind the deleted one move down by one: after deleting 2, the former 3 is 2. The
    // indexes stored in the list are stale until NamenFuellen has run.
    Buch.DeletePersonAt(index);
    NamenFuellen();
}

} // namespace brisomat
