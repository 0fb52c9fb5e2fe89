#include "phonebook/gui/phone_book_dialog.hpp"

#include "controls/qt_text.hpp"
#include "phonebook/gui/business_card_dialog.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace brisomat {
namespace {

constexpr int Breite = 307;
constexpr int Hoehe = 262;
constexpr int Rand = 8;
constexpr int ListenSeite = 213;
constexpr int KnopfBreite = 75;
constexpr int KnopfHoehe = 25;
constexpr int HinweisHoehe = 48; // room for the read-only note under the buttons

QPushButton* Knopf(QWidget* eltern, const char* text, const char* name, int x, int y) {
    auto* knopf = new QPushButton(QString::fromUtf8(text), eltern);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setGeometry(x, y, KnopfBreite, KnopfHoehe);
    knopf->setAutoDefault(false);
    return knopf;
}

} // namespace

QString SchreibschutzHinweis(const TAdressbuch& buch) {
    return QStringLiteral("Das Telefonbuch \"%1\" %2. Damit es nicht überschrieben wird, sind "
                          "Änderungen in dieser Sitzung gesperrt.")
        .arg(PfadZuQString(buch.Dateiname()), ZuQString(buch.Schreibschutz()));
}

TdlgTelefonbuch::TdlgTelefonbuch(TAdressbuch& buch, IDialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), Buch(buch), Dialoge(dialoge) {
    setWindowTitle(QStringLiteral("Telefonbuch"));
    lbNamen = new QListWidget(this);
    lbNamen->setObjectName(QStringLiteral("lbNamen"));
    lbNamen->setGeometry(Rand, Rand, ListenSeite, ListenSeite);
    const int rechts = Rand + ListenSeite + Rand;
    btnNeu = Knopf(this, "&Neu", "btnNeu", rechts, Rand);
    btnBearbeiten = Knopf(this, "&Bearbeiten", "btnBearbeiten", rechts, Rand + KnopfHoehe + 6);
    btnLoeschen = Knopf(this, "&Loeschen", "btnLoeschen", rechts, Rand + 2 * (KnopfHoehe + 6));
    const int unten = Hoehe - Rand - KnopfHoehe;
    btnUebernehmen =
        Knopf(this, "&Übernehmen", "btnUebernehmen", rechts - Rand - KnopfBreite, unten);
    btnAbbrechen = Knopf(this, "&Abbrechen", "btnAbbrechen", rechts, unten);
    lblSchreibschutz = new QLabel(this);
    lblSchreibschutz->setObjectName(QStringLiteral("lblSchreibschutz"));
    lblSchreibschutz->setWordWrap(true);
    lblSchreibschutz->setGeometry(Rand, Hoehe, Breite - 2 * Rand, HinweisHoehe - Rand);
    if (Buch.Schreibgeschuetzt()) {
        lblSchreibschutz->setText(SchreibschutzHinweis(Buch));
        for (QPushButton* knopf : {btnNeu, btnBearbeiten, btnLoeschen})
            knopf->setEnabled(false);
        setFixedSize(Breite, Hoehe + HinweisHoehe);
    } else {
        lblSchreibschutz->setVisible(false);
        setFixedSize(Breite, Hoehe);
    }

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
        zeile->setData(Qt::UserRole, index);
    }
}

int TdlgTelefonbuch::GewaehlterEintrag() const {
    const QListWidgetItem* zeile = lbNamen->currentItem();
    return zeile && zeile->isSelected() ? zeile->data(Qt::UserRole).toInt() : -1;
}

void TdlgTelefonbuch::btnUebernehmenClick() {
    Eintrag = GewaehlterEintrag();
    accept();
}

void TdlgTelefonbuch::btnNeuClick() {
    TdlgVisitenkarte karte(Dialoge, this);
    if (karte.exec() != QDialog::Accepted)
        return;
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
    Buch.DeletePersonAt(index);
    NamenFuellen();
}

} // namespace brisomat
