// Draws the cost chart with QPainter, without widgets: the window paints it on screen and
// the command line into an SVG or PNG file.
#pragma once

#include "curves/chart_model.hpp"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace brisomat {

// Line i's colour from the Okabe–Ito palette, which colour-blind readers can tell apart,
// and its line style, so the lines differ without colour as well.
QColor ReihenFarbe(int reihe);
Qt::PenStyle ReihenStil(int reihe);

// Where the axes' area lies within the picture: x and y of the chart map into it.
// `schrift` is the font the picture is drawn with.
QRectF Zeichenflaeche(const QRectF& bild, const TDiagramm& diagramm, const QFont& schrift = {});
// The x of the chart under a point of the picture, within the axis.
int XAnPunkt(const QRectF& bild, const TDiagramm& diagramm, double punktX,
             const QFont& schrift = {});

// The whole picture: title, axes with their ticks, the step lines, the cheapest lines'
// intervals as a coloured band along the x axis with the crossovers marked, the marker
// and the legend naming each line and its prefix.
void DiagrammZeichnen(QPainter& maler, const QRectF& bild, const TDiagramm& diagramm);

enum class TBildFormat { Svg, Png };
// The picture's bytes in that format; an empty array when it could not be drawn.
QByteArray DiagrammBild(const TDiagramm& diagramm, QSize groesse, TBildFormat format);

} // namespace brisomat
