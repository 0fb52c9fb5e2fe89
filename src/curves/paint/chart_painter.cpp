/*
 * Draws a cost chart with any QPainter, renders it to SVG or PNG bytes, and maps a pointer
 * position back to a value on the x axis. Flaeche fixes the plot rectangle from the picture, the y
 * labels and the font; the drawing steps and XAnPunkt all work from it, so what is drawn and what
 * is read off agree only when both use the same picture rectangle and font. XPunkt and YPunkt turn
 * chart values into points inside that rectangle. DiagrammBild goes through the same
 * DiagrammZeichnen for both formats.
 */
#include "curves/paint/chart_painter.hpp"

#include "data/codepage.hpp"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <array>

namespace brisomat {
namespace {

// The core's Windows-1252 texts as Qt shows them.
QString ZuQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Okabe & Ito, "Color Universal Design" (2008): blue, vermilion, bluish green, reddish
// purple, orange, sky blue, black, and the yellow darkened for white paper.
constexpr std::array<QRgb, DiagrammHoechstReihen> Palette{
    0xFF0072B2, 0xFFD55E00, 0xFF009E73, 0xFFCC79A7, 0xFFE69F00, 0xFF56B4E9, 0xFF000000, 0xFFB8A800};
// Styles repeat after five, but together with the palette entry at the same index each of the
// eight lines stays distinct: 0 and 5 are both solid, in different colours.
constexpr std::array<Qt::PenStyle, DiagrammHoechstReihen> Stile{
    Qt::SolidLine,      Qt::DashLine,  Qt::DotLine,  Qt::DashDotLine,
    Qt::DashDotDotLine, Qt::SolidLine, Qt::DashLine, Qt::DotLine};

constexpr double Rand = 8;         // around the picture
constexpr double StrichLaenge = 4; // ticks outside the axes
constexpr double BandHoehe = 10;   // the cheapest intervals along the x axis
constexpr double LegendeBreite = 240;
constexpr double LegendeProbe = 28; // the line sample before a name
constexpr double LinienBreite = 2;
constexpr int SvgAufloesung = 96;
constexpr QRgb Gitter = 0xFFE0E0E0;
constexpr QRgb Achse = 0xFF404040;

double ZeilenHoehe(const QFontMetricsF& m) {
    return m.height() + 2;
}

double YTextBreite(const QFontMetricsF& m, const TDiagramm& d) {
    double breite = 0;
    for (const TAchsenStrich& s : d.YStriche)
        breite = std::max(breite, m.horizontalAdvance(ZuQString(s.Text)));
    return breite;
}

// The plot rectangle is what remains after the margins, the widest y label, the title above, two
// text lines below and the legend at the right. In a picture 800 wide starting at 0, the right
// edge is 800 - 8 - 240 = 552. A picture too small for all this still gets a plot at least 1 wide
// and 1 high, so XAnPunkt can divide by the width.
QRectF Flaeche(const QRectF& bild, const TDiagramm& d, const QFontMetricsF& m) {
    const double links = bild.left() + Rand + YTextBreite(m, d) + StrichLaenge + 4;
    const double oben = bild.top() + Rand + ZeilenHoehe(m) * 1.5;
    const double rechts = bild.right() - Rand - LegendeBreite;
    const double unten = bild.bottom() - Rand - ZeilenHoehe(m) * 2 - StrichLaenge;
    return QRectF(QPointF(links, oben),
                  QPointF(std::max(rechts, links + 1), std::max(unten, oben + 1)));
}

// Linear from XVon at the left edge to XBis at the right: with 0 to 600, x = 150 lies a quarter of
// the way across. An empty range counts as 1 to avoid dividing by zero.
double XPunkt(const QRectF& f, const TDiagramm& d, double x) {
    return f.left() + (x - d.XVon) / std::max(1, d.XBis - d.XVon) * f.width();
}

// Painter coordinates grow downwards, so the cost is subtracted from the bottom edge. The scale
// starts at zero cost: with YBis 600000 and a height of 300, a cost of 150000 lies 75 above the
// axis.
double YPunkt(const QRectF& f, const TDiagramm& d, double y) {
    return f.bottom() - y / static_cast<double>(std::max<std::int64_t>(1, d.YBis)) * f.height();
}

void Achsen(QPainter& p, const QRectF& f, const TDiagramm& d) {
    const QFontMetricsF m(p.font());
    for (const TAchsenStrich& s : d.YStriche) {
        const double y = YPunkt(f, d, s.Wert);
        p.setPen(QPen(QColor::fromRgba(Gitter), 1));
        p.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));
        p.setPen(QColor::fromRgba(Achse));
        p.drawLine(QPointF(f.left() - StrichLaenge, y), QPointF(f.left(), y));
        const QString text = ZuQString(s.Text);
        p.drawText(QPointF(f.left() - StrichLaenge - 2 - m.horizontalAdvance(text),
                           y + m.ascent() / 2 - 1),
                   text);
    }
    for (const TAchsenStrich& s : d.XStriche) {
        const double x = XPunkt(f, d, s.Wert);
        p.setPen(QPen(QColor::fromRgba(Gitter), 1));
        p.drawLine(QPointF(x, f.top()), QPointF(x, f.bottom()));
        p.setPen(QColor::fromRgba(Achse));
        p.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + StrichLaenge));
        const QString text = ZuQString(s.Text);
        const double breite = m.horizontalAdvance(text);
        // Limits the label's centre to the plot's width, so a label at either end may reach half
        // its width beyond the axis.
        const double links =
            std::clamp(x - breite / 2, f.left() - breite / 2, f.right() - breite / 2);
        p.drawText(QPointF(links, f.bottom() + StrichLaenge + m.ascent() + 1), text);
    }
    p.setPen(QPen(QColor::fromRgba(Achse), 1));
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(f.bottomLeft(), f.topLeft());
    const QString xTitel = ZuQString(d.XTitel);
    p.drawText(QPointF(f.center().x() - m.horizontalAdvance(xTitel) / 2,
                       f.bottom() + StrichLaenge + ZeilenHoehe(m) + m.ascent() + 1),
               xTitel);
}

// Cheapest intervals: a band just above the x axis in the colour of the cheapest line; a
// tie shows the colours of its lines one above the other. Crossovers get a tick across it.
void Band(QPainter& p, const QRectF& f, const TDiagramm& d) {
    p.setPen(Qt::NoPen);
    for (const TDiagrammBereich& b : d.Bereiche) {
        const double links = XPunkt(f, d, b.Von);
        // Bis is the last value inside the interval, so the band runs to Bis + 1: 60 to 119 ends
        // at 120, where a following interval from 120 begins. A very short interval is still drawn
        // 1 wide.
        const double rechts = std::max(XPunkt(f, d, b.Bis + 1), links + 1);
        // Tied lines share the height: two get 5 each, stacked from the top in the order of
        // Reihen.
        const double teil = BandHoehe / static_cast<double>(b.Reihen.size());
        for (std::size_t i = 0; i < b.Reihen.size(); ++i)
            p.fillRect(QRectF(links, f.bottom() - BandHoehe + teil * static_cast<double>(i),
                              rechts - links, teil),
                       ReihenFarbe(b.Reihen[i]));
    }
    p.setPen(QPen(QColor::fromRgba(Achse), 1));
    for (int x : d.Wechsel) {
        const double px = XPunkt(f, d, x);
        p.drawLine(QPointF(px, f.bottom() - BandHoehe - 3), QPointF(px, f.bottom()));
    }
}

void Linien(QPainter& p, const QRectF& f, const TDiagramm& d) {
    p.save();
    // The clip is wider than the plot by the line width, so a line running along an edge keeps its
    // full thickness. The save and restore around it keep the clip and the antialiasing from the
    // later steps.
    p.setClipRect(f.adjusted(-LinienBreite, -LinienBreite, LinienBreite, LinienBreite));
    p.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < d.Reihen.size(); ++i) {
        const auto& stufen = d.Reihen[i].Stufen;
        // An empty series has no first step to start from, and front() must not be called on it.
        if (stufen.empty())
            continue;
        QPainterPath pfad;
        pfad.moveTo(XPunkt(f, d, stufen.front().first), YPunkt(f, d, stufen.front().second));
        // Costs jump and do not slope: each cost is held up to the next step's x, then the line
        // goes straight up or down. Steps (0, 100) and (60, 200) give a level line at 100 as far
        // as 60, then a vertical one to 200.
        for (std::size_t s = 1; s < stufen.size(); ++s) {
            const double x = XPunkt(f, d, stufen[s].first);
            pfad.lineTo(x, YPunkt(f, d, stufen[s - 1].second));
            pfad.lineTo(x, YPunkt(f, d, stufen[s].second));
        }
        // The last cost holds to the right edge; without this the final step would have no level
        // part.
        pfad.lineTo(f.right(), YPunkt(f, d, stufen.back().second));
        QPen stift(ReihenFarbe(static_cast<int>(i)), LinienBreite, ReihenStil(static_cast<int>(i)));
        // Qt's default square cap lengthens each dash at both ends and would narrow the gaps that
        // tell the styles apart.
        stift.setCapStyle(Qt::FlatCap);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        p.drawPath(pfad);
    }
    p.restore();
}

void Marke(QPainter& p, const QRectF& f, const TDiagramm& d) {
    // A negative marker means none is set.
    if (d.Marke < 0)
        return;
    const double x = XPunkt(f, d, d.Marke);
    p.setPen(QPen(QColor::fromRgba(Achse), 1, Qt::DashLine));
    p.drawLine(QPointF(x, f.top()), QPointF(x, f.bottom()));
    const QString text = ZuQString(DauerText(d.Marke));
    p.drawText(QPointF(x + 3, f.top() + QFontMetricsF(p.font()).ascent()), text);
}

// Each line's sample, its name and its prefix, beside the axes.
void Legende(QPainter& p, const QRectF& f, const TDiagramm& d) {
    const QFontMetricsF m(p.font());
    const double links = f.right() + Rand + 4;
    double y = f.top();
    for (std::size_t i = 0; i < d.Reihen.size(); ++i) {
        const double mitte = y + ZeilenHoehe(m) / 2;
        QPen stift(ReihenFarbe(static_cast<int>(i)), LinienBreite, ReihenStil(static_cast<int>(i)));
        p.setPen(stift);
        p.drawLine(QPointF(links, mitte), QPointF(links + LegendeProbe - 6, mitte));
        p.setPen(QColor::fromRgba(Achse));
        QString text = ZuQString(d.Reihen[i].Name);
        if (!d.Reihen[i].Vorwahl.empty())
            text += " (" + ZuQString(d.Reihen[i].Vorwahl) + ")";
        // Leaves 240 - 28 - 8 = 204 for name and prefix together; a longer text is cut with an
        // ellipsis, which can take the prefix away.
        text = m.elidedText(text, Qt::ElideRight, LegendeBreite - LegendeProbe - Rand);
        p.drawText(QPointF(links + LegendeProbe, y + m.ascent() + 1), text);
        y += ZeilenHoehe(m);
    }
}

} // namespace

QColor ReihenFarbe(int reihe) {
    return QColor::fromRgba(Palette[static_cast<std::size_t>(reihe) % Palette.size()]);
}

Qt::PenStyle ReihenStil(int reihe) {
    return Stile[static_cast<std::size_t>(reihe) % Stile.size()];
}

// Pass the font the painter draws with: the y labels' width and the line height move the plot's
// edges.
QRectF Zeichenflaeche(const QRectF& bild, const TDiagramm& diagramm, const QFont& schrift) {
    return Flaeche(bild, diagramm, QFontMetricsF(schrift));
}

// Inverse of XPunkt, rounded down to a whole value; points beside the plot count as its nearest
// edge. For durations from 0 to 600 the middle gives 300, and the left edge gives 1 instead of 0.
int XAnPunkt(const QRectF& bild, const TDiagramm& d, double punktX, const QFont& schrift) {
    const QRectF f = Zeichenflaeche(bild, d, schrift);
    const double anteil = std::clamp((punktX - f.left()) / f.width(), 0.0, 1.0);
    // Durations start at 1 s; start times end before midnight.
    const int erstes = d.Art == TDiagrammArt::Dauer ? std::max(d.XVon, 1) : d.XVon;
    const int letztes = d.Art == TDiagrammArt::Dauer ? d.XBis : d.XBis - 1;
    return std::clamp(d.XVon + static_cast<int>(anteil * (d.XBis - d.XVon)), erstes, letztes);
}

void DiagrammZeichnen(QPainter& maler, const QRectF& bild, const TDiagramm& diagramm) {
    maler.save();
    maler.fillRect(bild, Qt::white);
    // Measured before the bold font is set, since Zeichenflaeche is given only the normal one. The
    // inner save and restore bring the normal font back for the axes and legend, which take their
    // metrics from the painter.
    const QRectF f = Flaeche(bild, diagramm, QFontMetricsF(maler.font()));
    QFont fett = maler.font();
    fett.setBold(true);
    maler.save();
    maler.setFont(fett);
    maler.setPen(QColor::fromRgba(Achse));
    maler.drawText(QPointF(f.left(), bild.top() + Rand + QFontMetricsF(fett).ascent()),
                   ZuQString(diagramm.Titel));
    maler.restore();
    // Later steps paint over earlier ones: the grid lies under the band, and the cost lines stay
    // visible where they cross it.
    Achsen(maler, f, diagramm);
    Band(maler, f, diagramm);
    Linien(maler, f, diagramm);
    Marke(maler, f, diagramm);
    Legende(maler, f, diagramm);
    maler.restore();
}

// Returns an empty array when the SVG painter cannot start or the PNG cannot be written.
QByteArray DiagrammBild(const TDiagramm& diagramm, QSize groesse, TBildFormat format) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    const QRectF bild(QPointF(0, 0), QSizeF(groesse));
    if (format == TBildFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setSize(groesse);
        svg.setViewBox(bild);
        // At 96 dots per inch a browser shows the picture at its size in pixels.
        svg.setResolution(SvgAufloesung);
        svg.setTitle(ZuQString(diagramm.Titel));
        QPainter maler;
        if (!maler.begin(&svg))
            return {};
        DiagrammZeichnen(maler, bild, diagramm);
        // The SVG generator writes its document when painting ends, so the bytes are complete only
        // after this call.
        maler.end();
        return bytes;
    }
    QImage bildPuffer(groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    bildPuffer.fill(Qt::white);
    QPainter maler(&bildPuffer);
    DiagrammZeichnen(maler, bild, diagramm);
    maler.end();
    if (!bildPuffer.save(&puffer, "PNG"))
        return {};
    return bytes;
}

} // namespace brisomat
