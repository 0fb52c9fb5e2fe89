// The cost chart drawn offscreen: the picture's size, an SVG that parses, and the pixels
// that carry meaning (the cheapest intervals' band, a tie's two colours, the legend).
#include "curves/chart_model.hpp"
#include "curves/paint/chart_painter.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>
#include <QtTest>

using namespace brisomat;

namespace {

// Two lines: A cheaper up to 60 s, both equal from 61 to 90 s, B cheaper after.
TDiagramm Beispiel() {
    std::vector<std::int64_t> a(181), b(181);
    for (std::size_t s = 0; s <= 180; ++s) {
        a[s] = s <= 60 ? 100000 : s <= 90 ? 200000 : 300000;
        b[s] = s <= 90 ? 200000 : 250000;
    }
    return DauerDiagramm({a, b}, {"Amselfon", "Igelruf"}, {"01011", "01022"}, 120);
}

int Treffer(const QImage& bild, const QRect& bereich, const QColor& farbe) {
    int n = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            n += bild.pixelColor(x, y).rgb() == farbe.rgb();
    return n;
}

} // namespace

class ChartPainterTest : public QObject {
    Q_OBJECT

private slots:
    void pngHasItsSizeBandAndLegend() {
        const TDiagramm d = Beispiel();
        QCOMPARE(d.Bereiche.size(), std::size_t{3});
        const QSize groesse(640, 400);
        const QImage bild = QImage::fromData(DiagrammBild(d, groesse, TBildFormat::Png), "PNG");
        QCOMPARE(bild.size(), groesse);

        const QRectF f = Zeichenflaeche(QRectF(QPointF(0, 0), QSizeF(groesse)), d);
        const auto x = [&](double sekunden) {
            return static_cast<int>(f.left() + sekunden / d.XBis * f.width());
        };
        const int bandY = static_cast<int>(f.bottom()) - 3;
        // A's colour under its interval, B's under B's, both in the tie's band.
        QCOMPARE(bild.pixelColor(x(30), bandY).rgb(), ReihenFarbe(0).rgb());
        QCOMPARE(bild.pixelColor(x(140), bandY).rgb(), ReihenFarbe(1).rgb());
        const QRect tie(x(70), static_cast<int>(f.bottom()) - 9, 5, 8);
        QVERIFY(Treffer(bild, tie, ReihenFarbe(0)) > 0);
        QVERIFY(Treffer(bild, tie, ReihenFarbe(1)) > 0);
        // The legend beside the axes shows each line's colour.
        const QRect legende(static_cast<int>(f.right()) + 4, static_cast<int>(f.top()), 40, 60);
        QVERIFY(Treffer(bild, legende, ReihenFarbe(0)) > 5);
        QVERIFY(Treffer(bild, legende, ReihenFarbe(1)) > 5);
        QCOMPARE(ReihenFarbe(0), QColor(0x00, 0x72, 0xB2));
        QVERIFY(ReihenStil(0) != ReihenStil(1));
    }

    void svgParsesAndNamesTheProviders() {
        const QByteArray svg = DiagrammBild(Beispiel(), QSize(800, 500), TBildFormat::Svg);
        QXmlStreamReader leser(svg);
        bool wurzel = false;
        QString text;
        while (!leser.atEnd()) {
            leser.readNext();
            if (leser.isStartElement() && leser.name() == QLatin1String("svg"))
                wurzel = leser.attributes().value("viewBox") == QLatin1String("0 0 800 500");
            if (leser.isCharacters())
                text += leser.text();
        }
        QVERIFY2(!leser.hasError(), qPrintable(leser.errorString()));
        QVERIFY(wurzel);
        QVERIFY(text.contains(QStringLiteral("Amselfon (01011)")));
        QVERIFY(text.contains(QStringLiteral("0,10 €")));
        QVERIFY(text.contains(QStringLiteral("2:00 min")));
    }
};

QTEST_MAIN(ChartPainterTest)
#include "chart_painter_test.moc"
