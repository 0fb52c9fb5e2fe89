#include "dialing/gui/network_prefix_dialog.hpp"

#include "controls/qt_text.hpp"
#include "dialing/dial_string.hpp"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QStyle>

#include <algorithm>

namespace brisomat {
namespace {

constexpr int Breite = 231;
constexpr int Hoehe = 144;
constexpr int Schriftpixel = 11;
constexpr int KnopfBreite = 75;
// Room a window manager takes beside the title: the icon and three buttons.
constexpr int TitelleisteRand = 120;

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

TDlgNetzvorwahl::TDlgNetzvorwahl(const std::vector<TTabellenZeile>& zeilen, QWidget* eltern,
                                 const std::vector<std::string>& hinweise)
    : QDialog(eltern) {
    setWindowTitle(QStringLiteral("Netzvorwahl auswählen"));
    lbNetzvorwahlen = new QListWidget(this);
    lbNetzvorwahlen->setObjectName(QStringLiteral("lbNetzvorwahlen"));
    lbNetzvorwahlen->setFont(Listenschrift());
    // Rows as high as the font needs, so descenders are not cut.
    lbNetzvorwahlen->setUniformItemSizes(true);
    int breitester = 0;
    // A price that drops soon stands in a column of its own behind the longest line:
    // waiting pays.
    std::vector<std::string> texte;
    std::size_t laengste = 0;
    for (const TTabellenZeile& zeile : zeilen) {
        texte.push_back(NetzvorwahlZeile(zeile));
        laengste = std::max(laengste, texte.back().size());
    }
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i < hinweise.size() && !hinweise[i].empty())
            texte[i] += std::string(laengste - texte[i].size() + 2, ' ') + hinweise[i];
        auto* eintrag = new QListWidgetItem(ZuQString(texte[i]), lbNetzvorwahlen);
        breitester = std::max(breitester,
                              lbNetzvorwahlen->fontMetrics().horizontalAdvance(eintrag->text()));
    }
    lbNetzvorwahlen->setCurrentRow(0);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumWidth(KnopfBreite);
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnAbbrechen->setMinimumWidth(KnopfBreite);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addStretch(1);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 4);
    spalte->addWidget(lbNetzvorwahlen, 1);
    spalte->addLayout(knoepfe);
    // The design's size, wider for the title and the longest line where the font needs it.
    const int liste = breitester + 2 * lbNetzvorwahlen->frameWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    const int titel = fontMetrics().horizontalAdvance(windowTitle()) + TitelleisteRand;
    resize(QSize(std::max({Breite, liste, titel}), Hoehe).expandedTo(sizeHint()));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

int TDlgNetzvorwahl::Auswahl() const {
    return lbNetzvorwahlen->currentRow();
}

} // namespace brisomat
