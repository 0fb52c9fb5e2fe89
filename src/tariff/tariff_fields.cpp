#include "tariff/tariff_fields.hpp"

#include "data/convert.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace brisomat {
namespace {

// Plain digit strings up to this length are read directly; anything else (signs, blanks,
// exponents, errors) goes to the general readers.
constexpr int GanzzahlMaxZiffern = 9;
// A value of at most 15 significant digits and its power of ten are both exact doubles,
// so their one division rounds exactly as the general reader does.
constexpr int DezimalMaxZiffern = 15;
constexpr std::array<double, DezimalMaxZiffern + 1> Zehnerpotenzen{
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool GanzzahlVersuch(std::string_view text, int& wert) {
    if (!text.empty() && text.size() <= GanzzahlMaxZiffern &&
        std::all_of(text.begin(), text.end(), IstZiffer)) {
        wert = 0;
        for (const char c : text)
            wert = wert * 10 + (c - '0');
        return true;
    }
    // Signs, blanks, hex and long texts: the general reader's rules and range.
    std::int64_t gross = 0;
    if (!TryStrToInt64(std::string(text), gross) || gross < std::numeric_limits<int>::min() ||
        gross > std::numeric_limits<int>::max())
        return false;
    wert = static_cast<int>(gross);
    return true;
}

int Ganzzahl(std::string_view text) {
    int wert = 0;
    if (GanzzahlVersuch(text, wert))
        return wert;
    return StrToInt(std::string(text)); // raises the reader's message
}

bool DezimalzahlVersuch(std::string_view text, double& wert) {
    std::uint64_t ziffernwert = 0;
    int ziffern = 0;
    int nachkommastellen = -1; // -1: no point yet
    for (const char c : text) {
        if (IstZiffer(c)) {
            ziffernwert = ziffernwert * 10 + static_cast<std::uint64_t>(c - '0');
            ++ziffern;
            if (nachkommastellen >= 0)
                ++nachkommastellen;
        } else if (c == '.' && nachkommastellen < 0) {
            nachkommastellen = 0;
        } else {
            return TryStrToFloat(std::string(text), wert);
        }
        if (ziffern > DezimalMaxZiffern)
            return TryStrToFloat(std::string(text), wert);
    }
    if (ziffern == 0)
        return TryStrToFloat(std::string(text), wert);
    const auto zahl = static_cast<double>(ziffernwert);
    wert = nachkommastellen > 0 ? zahl / Zehnerpotenzen[static_cast<std::size_t>(nachkommastellen)]
                                : zahl;
    return true;
}

double Dezimalzahl(std::string_view text) {
    double wert = 0;
    if (DezimalzahlVersuch(text, wert))
        return wert;
    return StrToFloat(std::string(text)); // raises the reader's message
}

} // namespace brisomat
