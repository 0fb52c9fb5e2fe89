#include "app/window_size.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

struct Fall {
    const char* Name;
    TGroesse Gespeichert, Rahmen, Verfuegbar, Erwartet;
};

// A frame of 2 × 25 pixels (a title bar and thin borders) on a 1920 × 1050 work area.
constexpr TGroesse Rahmen{2, 25};
constexpr TGroesse Bildschirm{1920, 1050};

TEST(Fenstergroesse, OuterSizeWithoutFrameOnTheScreen) {
    const Fall faelle[] = {
        {"frame taken off", {800, 600}, Rahmen, Bildschirm, {798, 575}},
        {"no window manager", {800, 600}, {0, 0}, Bildschirm, {800, 600}},
        {"larger than the screen", {100000, 100000}, Rahmen, Bildschirm, {1918, 1025}},
        {"smaller than the smallest", {10, -5}, Rahmen, Bildschirm, {318, 215}},
        {"screen smaller than the smallest", {800, 600}, {0, 0}, {200, 100}, {320, 240}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(InnereFenstergroesse(f.Gespeichert, f.Rahmen, f.Verfuegbar), f.Erwartet) << f.Name;
}

// Saving the outer size and restoring it gives the same outer size again, start after start.
TEST(Fenstergroesse, DoesNotGrowFromStartToStart) {
    TGroesse aussen{800, 600};
    for (int start = 0; start < 3; ++start) {
        const TGroesse innen = InnereFenstergroesse(aussen, Rahmen, Bildschirm);
        aussen = {innen.Breite + Rahmen.Breite, innen.Hoehe + Rahmen.Hoehe};
    }
    EXPECT_EQ(aussen, (TGroesse{800, 600}));
}

} // namespace
} // namespace brisomat
