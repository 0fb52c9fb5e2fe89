/*
 * Keeps one chart and hands it to the shared painter at each repaint; pointer moves are turned
 * back into chart x values with the same rectangle and font the drawing uses, so both agree.
 */
#include "curves/gui/chart_view.hpp"

#include "curves/paint/chart_painter.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace brisomat {

TDiagrammAnsicht::TDiagrammAnsicht(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setMinimumSize(360, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TDiagrammAnsicht::Zeigen(TDiagramm diagramm) {
    Inhalt = std::move(diagramm);
    update();
}

QSize TDiagrammAnsicht::sizeHint() const {
    return {720, 420};
}

void TDiagrammAnsicht::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setFont(font());
    DiagrammZeichnen(maler, QRectF(rect()), Inhalt);
}

void TDiagrammAnsicht::mouseMoveEvent(QMouseEvent* ereignis) {
    emit ZeigerBewegt(XAnPunkt(QRectF(rect()), Inhalt, ereignis->position().x(), font()));
    QWidget::mouseMoveEvent(ereignis);
}

} // namespace brisomat
