/*
 * Turns a time text into six glyph numbers for the digital clock, and supplies the labels of the
 * mobile zones.
 */
#include "ratetable/clock_digits.hpp"

namespace brisomat {
namespace {

int Glyph(char c) {
    if (c == '-')
        return GlyphStrich;
    if (c == ' ')
        return GlyphLeer;
    // Any other character shows as the digit 0.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

char Zeichen(const std::string& text, std::size_t position) {
    // Places beyond the end read as blanks, so "12:34" leaves the seconds dark.
    return position < text.size() ? text[position] : ' ';
}

} // namespace

std::array<int, 6> UhrZiffern(const std::string& t) {
    // A separator in second place means a one-digit hour: "9:05:07" gives 0, 9, 0, 5, 0, 7.
    const bool einstellig = t.size() > 1 && (t[1] == ':' || t[1] == '.');
    const std::array<std::size_t, 6> stellen = einstellig
                                                   ? std::array<std::size_t, 6>{0, 0, 2, 3, 5, 6}
                                                   : std::array<std::size_t, 6>{0, 1, 3, 4, 6, 7};
    std::array<int, 6> glyphen{};
    for (std::size_t i = 0; i < glyphen.size(); ++i)
        glyphen[i] = (einstellig && i == 0) ? 0 : Glyph(Zeichen(t, stellen[i]));
    return glyphen;
}

std::array<std::string, 4> MobilBezeichnungen(bool mitNummern) {
    if (!mitNummern)
        return {"T-Mobile", "Vodafone", "E-Plus", "o2-Genion"};
    return {"T-Mobile (0151/60/70/71/75)", "Vodafone (0152/62/72-74)", "E-Plus (0155/63/77/78)",
            "o2-Genion (0159/76/79)"};
}

} // namespace brisomat
