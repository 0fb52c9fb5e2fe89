#include "dialing/gui/network_prefix_dialog.hpp"

#include "controls/qt_text.hpp"
#include "dialing/dial_string.hpp"

#include <QFontDatabase>

namespace brisomat {
namespace {

constexpr int Breite = 231;
constexpr int Hoehe = 144;
constexpr int ListeBreite = 233;
constexpr int ListeHoehe = 113;
constexpr int Schriftpixel = 11;
constexpr int Zeilenhoehe = 14;
constexpr int KnopfBreite = 75;
constexpr int KnopfHoehe = 25;
constexpr int KnopfOben = 116;

// The prefixes line up only in a fixed-pitch font; Courier New where it is installed.
QFont Listenschrift() {
    const QString courier = QStringLiteral("Courier New");
    QFont schrift = QFontDatabase::families().contains(courier)
                        ? QFont(courier)
                        : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    schrift.setPixelSize(Schriftpixel);
    return schrift;
}

} // namespace

TDlgNetzvorwahl::TDlgNetzvorwahl(const std::vector<TTabellenZeile>& zeilen, QWidget* eltern)
    : QDialog(eltern) {
    setWindowTitle(QStringLiteral("Netzvorwahl auswählen"));
    setFixedSize(Breite, Hoehe);
    lbNetzvorwahlen = new QListWidget(this);
    lbNetzvorwahlen->setObjectName(QStringLiteral("lbNetzvorwahlen"));
    lbNetzvorwahlen->setGeometry(0, 0, ListeBreite, ListeHoehe);
    lbNetzvorwahlen->setFont(Listenschrift());
    lbNetzvorwahlen->setUniformItemSizes(true);
    for (const TTabellenZeile& zeile : zeilen) {
        auto* eintrag = new QListWidgetItem(ZuQString(NetzvorwahlZeile(zeile)), lbNetzvorwahlen);
        eintrag->setSizeHint(QSize(0, Zeilenhoehe));
    }
    lbNetzvorwahlen->setCurrentRow(0);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(Breite / 2 - KnopfBreite - 4, KnopfOben, KnopfBreite, KnopfHoehe);
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnAbbrechen->setGeometry(Breite / 2 + 4, KnopfOben, KnopfBreite, KnopfHoehe);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

int TDlgNetzvorwahl::Auswahl() const {
    return lbNetzvorwahlen->currentRow();
}

} // namespace brisomat
