// The digital clock's six digit glyphs and the mobile zone labels that the timer sets.
#pragma once

#include <array>
#include <string>

namespace brisomat {

// Glyphs of the clock's image list: 0 to 9 the digits, then "-" and a blank.
inline constexpr int GlyphStrich = 10;
inline constexpr int GlyphLeer = 11;
inline constexpr int GlyphAnzahl = 13;

// Glyphs for a time text "H:MM:SS" or "HH:MM:SS": a one-digit hour gets a leading "0".
std::array<int, 6> UhrZiffern(const std::string& zeitText);

// Items 4 to 7 of the zone list, with or without the mobile number ranges.
std::array<std::string, 4> MobilBezeichnungen(bool mitNummern);

} // namespace brisomat
