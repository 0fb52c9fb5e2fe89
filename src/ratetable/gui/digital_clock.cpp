/*
 * Draws a seven-segment clock from images that are built once per widget. LedGlyphen paints one
 * image per glyph number, Anzeigen stores six such numbers and asks Qt for a repaint, and
 * paintEvent copies the matching images side by side with the colons between the pairs.
 */
#include "ratetable/gui/digital_clock.hpp"

#include "ratetable/clock_digits.hpp"

#include <QPainter>

namespace brisomat {
namespace {

constexpr int GlyphBreite = 15;
constexpr int GlyphHoehe = 20;
constexpr int UhrBreite = 107;
constexpr int UhrHoehe = 26;
constexpr int DoppelpunktBreite = 6;
const QColor Leuchtend(255, 40, 20);
const QColor Dunkel(70, 10, 5);
const QColor Hintergrund(0, 0, 0);

// Segments a to g of a seven-segment digit, lit per glyph (bit 0 = a … bit 6 = g).
constexpr std::array<unsigned, GlyphAnzahl> Segmente{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D,
                                                     0x07, 0x7F, 0x6F, 0x40, 0x00, 0x00};

void SegmentZeichnen(QPainter& p, int segment) {
    // a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
    const std::array<QRect, 7> lage{QRect(3, 1, 9, 2),  QRect(12, 3, 2, 6), QRect(12, 11, 2, 6),
                                    QRect(3, 17, 9, 2), QRect(1, 11, 2, 6), QRect(1, 3, 2, 6),
                                    QRect(3, 9, 9, 2)};
    p.drawRect(lage[static_cast<std::size_t>(segment)]);
}

QImage Glyph(int glyph) {
    QImage bild(GlyphBreite, GlyphHoehe, QImage::Format_RGB32);
    bild.fill(Hintergrund);
    QPainter p(&bild);
    // Without a pen drawRect fills exactly the given rectangle; an outline would make each segment
    // a pixel larger.
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        // Glyph 1 has the mask 0x06, bits 1 and 2, so the two right-hand segments b and c light
        // up. Unlit segments are drawn too, in the dark colour.
        const bool an = (Segmente[static_cast<std::size_t>(glyph)] >> s) & 1U;
        p.setBrush(an ? Leuchtend : Dunkel);
        SegmentZeichnen(p, s);
    }
    return bild;
}

} // namespace

std::vector<QImage> LedGlyphen() {
    std::vector<QImage> glyphen;
    for (int g = 0; g < GlyphAnzahl; ++g)
        glyphen.push_back(Glyph(g));
    return glyphen;
}

TDigitaluhr::TDigitaluhr(QWidget* parent) : QWidget(parent), Led(LedGlyphen()) {
    setFixedSize(UhrBreite, UhrHoehe);
}

// The numbers later index Led unchecked, so each must lie between 0 and GlyphAnzahl - 1.
void TDigitaluhr::Anzeigen(const std::array<int, 6>& glyphen) {
    if (glyphen == Angezeigt)
        return;
    Angezeigt = glyphen;
    update();
}

void TDigitaluhr::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Hintergrund);
    const int oben = (UhrHoehe - GlyphHoehe) / 2;
    int x = 2;
    for (std::size_t i = 0; i < Angezeigt.size(); ++i) {
        p.drawImage(x, oben, Led[static_cast<std::size_t>(Angezeigt[i])]);
        x += GlyphBreite;
        // After the second and fourth digit the colon takes 6 more pixels: the digits start at 2,
        // 17, 38, 53, 74 and 89, and the last ends at 104 of 107.
        if (i == 1 || i == 3) {
            p.fillRect(x + 2, oben + 5, 2, 2, Leuchtend);
            p.fillRect(x + 2, oben + 13, 2, 2, Leuchtend);
            x += DoppelpunktBreite;
        }
    }
}

} // namespace brisomat
