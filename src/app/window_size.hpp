// The window size kept in the settings file: the outer size, frame included. Restoring takes
// the frame off again and keeps the window on the screen, since a stored size may come from
// another screen or a hand-edited file.
#pragma once

namespace brisomat {

struct TGroesse {
    int Breite = 0;
    int Hoehe = 0;
    bool operator==(const TGroesse&) const = default;
};

// The smallest outer size restored; smaller stored values are taken as damaged.
inline constexpr TGroesse KleinsteFenstergroesse{320, 240};

// The inner size for a stored outer size: the outer size kept between the smallest size
// and the screen's available area, then the frame (both margins together) taken off.
TGroesse InnereFenstergroesse(TGroesse gespeichert, TGroesse rahmen, TGroesse verfuegbar);

} // namespace brisomat
