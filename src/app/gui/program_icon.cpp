#include "app/gui/program_icon.hpp"

#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <array>

namespace brisomat {
namespace {

// The sizes rendered from the drawing at build time. Small sizes are drawn from the same
// picture, not scaled down from the large one.
constexpr std::array<int, 4> Symbolgroessen = {16, 32, 48, 256};

QString Symboldatei(int groesse) {
    return QStringLiteral(":/icons/brisomat-%1.png").arg(groesse);
}

// The icon's pictures, each decoded when a pixmap it answers is first asked for: a window
// that is never shown decodes none, and a size nobody asks for is never decoded. The
// pixmaps come from a plain icon of the pictures decoded so far, so that scaling and the
// disabled look stay Qt's; it answers a size from the same picture as an icon of all of
// them, which takes the smallest picture at least as large, else the largest.
class TSpaetesSymbol final : public QIconEngine {
public:
    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus,
               QIcon::State zustand) override {
        const qreal dichte = maler->device() ? maler->device()->devicePixelRatio() : 1.0;
        Geladen(rechteck.size() * dichte).paint(maler, rechteck, Qt::AlignCenter, modus, zustand);
    }
    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return Geladen(groesse).pixmap(groesse, 1.0, modus, zustand);
    }
    // Known from the sizes alone: the answering picture, scaled down to fit.
    QSize actualSize(const QSize& groesse, QIcon::Mode, QIcon::State) override {
        const int seite = Symbolgroessen[Antwort(groesse)];
        QSize bild(seite, seite);
        if (bild.width() > groesse.width() || bild.height() > groesse.height())
            bild.scale(groesse, Qt::KeepAspectRatio);
        return bild;
    }
    QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
        QList<QSize> groessen;
        if (modus == QIcon::Normal && zustand == QIcon::Off)
            for (const int g : Symbolgroessen)
                groessen << QSize(g, g);
        return groessen;
    }
    QIconEngine* clone() const override { return new TSpaetesSymbol(*this); }

private:
    QIcon Decodiert;
    std::array<bool, Symbolgroessen.size()> Decodierte{};

    // The picture an icon of all sizes answers `groesse` from: by area, the smallest that
    // is at least as large, else the largest.
    static std::size_t Antwort(const QSize& groesse) {
        const qint64 flaeche = qint64{groesse.width()} * groesse.height();
        for (std::size_t i = 0; i < Symbolgroessen.size(); ++i)
            if (qint64{Symbolgroessen[i]} * Symbolgroessen[i] >= flaeche)
                return i;
        return Symbolgroessen.size() - 1;
    }

    const QIcon& Geladen(const QSize& groesse) {
        const std::size_t i = Antwort(groesse);
        if (!Decodierte[i]) {
            Decodiert.addFile(Symboldatei(Symbolgroessen[i]),
                              QSize(Symbolgroessen[i], Symbolgroessen[i]));
            Decodierte[i] = true;
        }
        return Decodiert;
    }
};

} // namespace

QIcon ProgrammSymbol() {
    return QIcon(new TSpaetesSymbol);
}

} // namespace brisomat
