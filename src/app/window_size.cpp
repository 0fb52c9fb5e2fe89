#include "app/window_size.hpp"

#include <algorithm>

namespace brisomat {
namespace {

// A stored length kept between the smallest length and the available one; a screen smaller
// than the smallest size gets the smallest size.
int Begrenzt(int wert, int kleinster, int verfuegbar) {
    return std::max(kleinster, std::min(wert, verfuegbar));
}

} // namespace

TGroesse InnereFenstergroesse(TGroesse gespeichert, TGroesse rahmen, TGroesse verfuegbar) {
    const int breite =
        Begrenzt(gespeichert.Breite, KleinsteFenstergroesse.Breite, verfuegbar.Breite);
    const int hoehe = Begrenzt(gespeichert.Hoehe, KleinsteFenstergroesse.Hoehe, verfuegbar.Hoehe);
    return {std::max(1, breite - rahmen.Breite), std::max(1, hoehe - rahmen.Hoehe)};
}

} // namespace brisomat
