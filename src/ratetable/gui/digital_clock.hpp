// The digital clock of the tool bar: six seven-segment digit images of 15 × 20 pixels with
// two colons, 107 × 26 pixels in all.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <vector>

namespace brisomat {

// The clock's image list: glyphs 0 to 9, "-" and a blank (see clock_digits.hpp).
std::vector<QImage> LedGlyphen();

class TDigitaluhr : public QWidget {
    Q_OBJECT
public:
    explicit TDigitaluhr(QWidget* parent = nullptr);
    // Shows the glyphs, one per digit image (Std10, Std01, Min10, Min01, Sek10, Sek01).
    void Anzeigen(const std::array<int, 6>& glyphen);
    const std::array<int, 6>& Glyphen() const { return Angezeigt; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QImage> Led;
    std::array<int, 6> Angezeigt{};
};

} // namespace brisomat
