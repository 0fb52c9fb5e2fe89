// The cost chart on screen: draws with the shared painter and tells the window which x
// the pointer is over.
#pragma once

#include "curves/chart_model.hpp"

#include <QWidget>

namespace brisomat {

class TDiagrammAnsicht : public QWidget {
    Q_OBJECT
public:
    explicit TDiagrammAnsicht(const QString& name, QWidget* parent = nullptr);

    void Zeigen(TDiagramm diagramm);
    const TDiagramm& Diagramm() const { return Inhalt; }

signals:
    // The chart's x under the pointer (seconds, or minutes after midnight).
    void ZeigerBewegt(int x);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    QSize sizeHint() const override;

private:
    TDiagramm Inhalt;
};

} // namespace brisomat
