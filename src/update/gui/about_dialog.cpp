/*
 * Builds the program information window and opens the home page from it. The constructor creates
 * the widgets from top to bottom, and Qt's parent and layout ownership frees them with the dialog.
 * The address label is a plain QLabel made clickable: a left button release passes from the
 * dialog's event filter to lblURLClick, which hands the label's text to HomepageOeffnen. The
 * window has a fixed size, so long texts must be in place before that size is worked out at the
 * end of the constructor.
 */
#include "update/gui/about_dialog.hpp"

#include "controls/qt_text.hpp"
#include "data/version.hpp"
#include "controls/open_homepage.hpp"
#include "update/program_info.hpp"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brisomat {
namespace {

constexpr int Breite = 443;
constexpr int Hoehe = 448;
constexpr int SymbolGroesse = 33;
constexpr int NamePixel = 32;
const QColor Marineblau(0, 0, 128);

// The product name in white with the navy name over it, 2 pixels left and 1 higher:
// a raised look.
class TProduktname : public QWidget {
public:
    // The font is set up once here and shared by the height calculation and by painting, so the
    // two can't drift apart.
    explicit TProduktname(QWidget* eltern) : QWidget(eltern) {
        Schrift.setFamily(QStringLiteral("Times New Roman"));
        Schrift.setPixelSize(NamePixel);
        Schrift.setBold(true);
        Schrift.setUnderline(true);
        // A plain QWidget has no size hint of its own, so this minimum is what the layout has to
        // go by. The 4 extra pixels leave room for the shifted second copy of the name.
        setMinimumHeight(QFontMetrics(Schrift).height() + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setFont(Schrift);
        const QString name = QString::fromLatin1(ProgrammName);
        // Both copies fit inside the widget: in one of 300 by 40 the white text is centred in an
        // area of 298 by 39 starting at (2, 1), and the navy text in an equal area starting at (0,
        // 0).
        const QRect flaeche = rect().adjusted(2, 1, 0, 0);
        maler.setPen(Qt::white);
        maler.drawText(flaeche, Qt::AlignCenter, name);
        maler.setPen(Marineblau);
        maler.drawText(flaeche.translated(-2, -1), Qt::AlignCenter, name);
    }

private:
    QFont Schrift;
};

// The program's window icon, or a navy tile with the initial while it has none.
QLabel* Programmsymbol(QWidget* eltern) {
    auto* symbol = new QLabel(eltern);
    QPixmap bild(SymbolGroesse, SymbolGroesse);
    if (!QApplication::windowIcon().isNull()) {
        // An icon may deliver a smaller pixmap than requested; the fixed label size below still
        // keeps the header's symbols at the same width.
        bild = QApplication::windowIcon().pixmap(SymbolGroesse, SymbolGroesse);
    } else {
        // A new QPixmap has undefined content. Clearing it first keeps the corners outside the
        // rounded tile transparent.
        bild.fill(Qt::transparent);
        // The painter lives only in this block, so painting has ended before the label takes the
        // pixmap.
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setBrush(Marineblau);
        maler.setPen(Qt::NoPen);
        // The tile is 31 by 31 pixels inside 33 by 33: one pixel stays free on each side for the
        // smoothed edge.
        maler.drawRoundedRect(QRectF(1, 1, SymbolGroesse - 2, SymbolGroesse - 2), 6, 6);
        QFont schrift(QStringLiteral("Times New Roman"));
        schrift.setPixelSize(24);
        schrift.setBold(true);
        maler.setFont(schrift);
        maler.setPen(Qt::white);
        maler.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("B"));
    }
    symbol->setPixmap(bild);
    symbol->setFixedSize(SymbolGroesse, SymbolGroesse);
    return symbol;
}

// Word wrap lets a long notice grow in height instead of widening the window.
QLabel* FetteZeile(const QString& text, QWidget* eltern) {
    auto* label = new QLabel(text, eltern);
    QFont schrift = label->font();
    schrift.setBold(true);
    label->setFont(schrift);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The dialog keeps a reference to dialoge, so that object must outlive it.
TdlgAbout::TdlgAbout(QWidget* eltern, const std::string& datenstand, const std::string& homepage,
                     const std::string& herausgeberhinweis, IDialoge& dialoge)
    : QDialog(eltern), Dialoge(dialoge) {
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QString::fromLatin1(ProgrammName));
    auto* layout = new QVBoxLayout(this);
    auto* seiten = new QTabWidget(this);
    // Created without a parent because addTab hands the page to the tab widget, which then owns
    // it.
    auto* ueber = new QWidget;
    seiten->addTab(ueber, QStringLiteral("Über..."));
    layout->addWidget(seiten);
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumSize(75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);

    auto* seite = new QVBoxLayout(ueber);
    auto* gruppe = new QGroupBox(ueber);
    seite->addWidget(gruppe);
    auto* spalte = new QVBoxLayout(gruppe);
    spalte->setSpacing(10);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Programmsymbol(gruppe), 0, Qt::AlignTop);
    kopf->addWidget(new TProduktname(gruppe), 1);
    kopf->addWidget(Programmsymbol(gruppe), 0, Qt::AlignTop);
    spalte->addLayout(kopf);

    lblVersion = FetteZeile(ZuQString(VersionText()), gruppe);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // palette() gives a copy, so the changed colours take effect only once they are set back on
    // the label.
    QPalette rot = lblVersion->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    lblVersion->setPalette(rot);
    spalte->addWidget(lblVersion);

    auto* daten = new QHBoxLayout;
    lblProgrammdatum =
        new QLabel(QStringLiteral("Programm: ") + QString::fromLatin1(ProgrammDatum), gruppe);
    lblProgrammdatum->setObjectName(QStringLiteral("lblProgrammdatum"));
    lblDatenstand =
        new QLabel(QStringLiteral("Daten: ") + ZuQString(DatenstandText(datenstand)), gruppe);
    lblDatenstand->setObjectName(QStringLiteral("lblDatenstand"));
    // The stretches at both ends keep the two dates centred as a pair.
    daten->addStretch(1);
    daten->addWidget(lblProgrammdatum);
    daten->addSpacing(24);
    daten->addWidget(lblDatenstand);
    daten->addStretch(1);
    spalte->addLayout(daten);
    // This stretch and the one at the end of the column share the spare height, so the notice and
    // addresses sit between two equal gaps.
    spalte->addStretch(1);

    lblHerausgeber = FetteZeile(ZuQString(herausgeberhinweis), gruppe);
    lblHerausgeber->setObjectName(QStringLiteral("lblHerausgeber"));
    spalte->addWidget(lblHerausgeber);
    spalte->addWidget(FetteZeile(QStringLiteral("Fragen und Hinweise bitte an:"), gruppe));
    // A read-only line edit rather than a label: the address can be selected and copied but not
    // changed.
    edKontakt = new QLineEdit(QString::fromLatin1(Kontaktadresse), gruppe);
    edKontakt->setObjectName(QStringLiteral("edKontakt"));
    edKontakt->setReadOnly(true);
    edKontakt->setAlignment(Qt::AlignCenter);
    edKontakt->setToolTip(QStringLiteral("Einfach die E-Mailadresse kopieren!"));
    QFont fett = edKontakt->font();
    fett.setBold(true);
    edKontakt->setFont(fett);
    spalte->addWidget(edKontakt);
    spalte->addWidget(
        FetteZeile(QStringLiteral("Neue Versionen und Tarifdaten gibt es auf:"), gruppe));
    // The text shown here is also the address that a click opens, so decorating it would change
    // the target.
    lblURL = FetteZeile(ZuQString(homepage), gruppe);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    QPalette blau = lblURL->palette();
    blau.setColor(QPalette::WindowText, Marineblau);
    lblURL->setPalette(blau);
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->setToolTip(QStringLiteral("Klicken, um auf die Homepage von Brisomat zu gelangen!"));
    // QLabel has no clicked signal, hence the filter. It is installed after lblURL is set, because
    // eventFilter compares against that pointer.
    lblURL->installEventFilter(this);
    spalte->addWidget(lblURL);
    spalte->addStretch(1);

    btnOK->setFocus();
    // The design's size, larger where the font needs more room.
    setFixedSize(QSize(Breite, Hoehe).expandedTo(sizeHint()));
}

void TdlgAbout::lblURLClick() {
    HomepageOeffnen(Dialoge, this, AusQString(lblURL->text()));
}

// Returning true ends the handled release here; other events go on to QDialog and reach the label
// as usual.
bool TdlgAbout::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The type is tested before the cast, since only mouse events may be read as QMouseEvent.
    if (objekt == lblURL && ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        lblURLClick();
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

} // namespace brisomat
