/*
 * Lets the user edit a person's first name, last name and private phone number in a fixed-size
 * dialog. PersonSetzen fills the four fields and Person reads them back as they stand at that
 * moment. The Ok button runs the entries through PersonPruefen and closes the dialog only when no
 * error text comes back, while Abbrechen closes it unchecked.
 */
#include "phonebook/gui/business_card_dialog.hpp"

#include "controls/qt_text.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int Breite = 320;
constexpr int Hoehe = 465;

// The parent widget owns the new field; the member pointers only refer to it.
QLineEdit* Feld(QWidget* eltern, const char* name) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(QString::fromLatin1(name));
    return feld;
}

} // namespace

TdlgVisitenkarte::TdlgVisitenkarte(IDialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), Dialoge(dialoge) {
    setWindowTitle(QStringLiteral("Visitenkarte"));
    auto* seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("pcVisitenkarte"));
    auto* seiteName = new QWidget(seiten);
    auto* spalte = new QVBoxLayout(seiteName);

    auto* name = new QGroupBox(QStringLiteral("Name"), seiteName);
    auto* nameRaster = new QGridLayout(name);
    edVorname = Feld(name, "edVorname");
    edNachname = Feld(name, "edNachname");
    nameRaster->addWidget(new QLabel(QStringLiteral("Vorname"), name), 0, 0);
    nameRaster->addWidget(edVorname, 0, 1);
    nameRaster->addWidget(new QLabel(QStringLiteral("Nachname"), name), 1, 0);
    nameRaster->addWidget(edNachname, 1, 1);
    spalte->addWidget(name);

    auto* telefon = new QGroupBox(QStringLiteral("Telefon"), seiteName);
    auto* telefonZeile = new QHBoxLayout(telefon);
    edTelPrivatVorwahl = Feld(telefon, "edTelPrivatVorwahl");
    edTelPrivatDurchwahl = Feld(telefon, "edTelPrivatDurchwahl");
    telefonZeile->addWidget(new QLabel(QStringLiteral("Privat"), telefon));
    // The stretch factors 1 and 2 share the spare width, so the number gets about twice the room
    // of the area code.
    telefonZeile->addWidget(edTelPrivatVorwahl, 1);
    telefonZeile->addWidget(edTelPrivatDurchwahl, 2);
    spalte->addWidget(telefon);
    spalte->addStretch(1);
    seiten->addTab(seiteName, QStringLiteral("Name"));

    btnUebernehmen = new QPushButton(QStringLiteral("&Ok"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnUebernehmen->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnAbbrechen);
    auto* fenster = new QVBoxLayout(this);
    fenster->addWidget(seiten, 1);
    fenster->addLayout(knoepfe);

    // Ok goes to the checking slot instead of straight to accept. As the default button it is also
    // what Enter triggers, so that way passes the check too.
    connect(btnUebernehmen, &QPushButton::clicked, this, &TdlgVisitenkarte::btnUebernehmenClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    edVorname->setFocus();
    // The design's size, larger where the font needs more room.
    setFixedSize(QSize(Breite, Hoehe).expandedTo(sizeHint()));
}

// Overwrites all four fields without a check; unsuitable values are reported only when Ok is
// pressed.
void TdlgVisitenkarte::PersonSetzen(const TPerson& person) {
    edVorname->setText(ZuQString(person.Vorname));
    edNachname->setText(ZuQString(person.Nachname));
    edTelPrivatVorwahl->setText(ZuQString(person.TelPrivatVorwahl));
    edTelPrivatDurchwahl->setText(ZuQString(person.TelPrivatDurchwahl));
}

// The values are passed by position, so their order must follow the members of TPerson. A swap of
// two fields would still compile and put, say, the last name where the first belongs.
TPerson TdlgVisitenkarte::Person() const {
    return {AusQString(edVorname->text()), AusQString(edNachname->text()),
            AusQString(edTelPrivatVorwahl->text()), AusQString(edTelPrivatDurchwahl->text())};
}

void TdlgVisitenkarte::btnUebernehmenClick() {
    // An empty text means the entries are accepted. Otherwise the message appears and the early
    // return keeps the dialog open with the input intact, ready to be corrected.
    const std::string fehler = PersonPruefen(Person());
    if (!fehler.empty()) {
        Dialoge.Fehler(this, ZuQString(fehler));
        return;
    }
    accept();
}

} // namespace brisomat
