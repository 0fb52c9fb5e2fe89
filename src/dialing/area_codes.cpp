/*
 * Brings both file layouts into one list, a count line followed by the entries, so that its users
 * need not know which layout was on disk. A path found among the folders is loaded, unscrambled
 * and split into lines, and the first character of the first line then picks the converter.
 * Unusable input ends in an empty or shortened list.
 */
#include "dialing/area_codes.hpp"

#include "container/scrambler.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"
#include "data/loader.hpp"

#include <algorithm>

namespace brisomat {
namespace {

// Raw layout: a heading, two ignored lines, then the near-zone block (0-based line 3 on).
constexpr char RohKennung = 'O';
constexpr std::size_t RohErsterEintrag = 3;

// Needs at least one line; VorwahllisteAusZeilen has checked that.
bool IstRohLayout(const std::vector<std::string>& zeilen) {
    return !zeilen.front().empty() && zeilen.front()[0] == RohKennung;
}

// The count line of the compact layout; false when it is no whole number from 0 on.
bool AnzahlLesen(const std::string& zeile, std::int64_t& anzahl) {
    return TryStrToInt64(zeile, anzahl) && anzahl >= 0;
}

TVorwahlliste AusRohLayout(const std::vector<std::string>& zeilen) {
    // The limit keeps the iterator within a file of fewer than three lines, which then counts 0
    // entries.
    const auto beginn =
        zeilen.begin() + static_cast<long>(std::min(RohErsterEintrag, zeilen.size()));
    const auto leer = std::find(beginn, zeilen.end(), std::string());
    TVorwahlliste liste{std::to_string(leer - beginn)};
    liste.insert(liste.end(), beginn, leer);
    // After the empty line comes a heading, then the Region 50 entries.
    if (zeilen.end() - leer > 2)
        liste.insert(liste.end(), leer + 2, zeilen.end());
    return liste;
}

TVorwahlliste AusKompaktLayout(const std::vector<std::string>& zeilen) {
    std::int64_t anzahl = 0;
    if (!AnzahlLesen(zeilen.front(), anzahl))
        return {};
    TVorwahlliste liste = zeilen;
    // A count of 5 in a file of three lines becomes "2", since the count line itself is no entry.
    liste.front() = std::to_string(
        std::min<std::int64_t>(anzahl, static_cast<std::int64_t>(zeilen.size()) - 1));
    return liste;
}

} // namespace

TVorwahlliste VorwahllisteAusZeilen(const std::vector<std::string>& zeilen) {
    if (zeilen.empty())
        return {};
    return IstRohLayout(zeilen) ? AusRohLayout(zeilen) : AusKompaktLayout(zeilen);
}

TVorwahlliste VorwahllisteLaden(const std::string& pfad) {
    std::optional<std::string> bytes = DateiLesen(pfad);
    if (!bytes)
        return {};
    // Must come before the splitting, because line ends were scrambled along with the rest.
    UnscrambleBuffer(*bytes, StartschluesselVorwahl);
    return VorwahllisteAusZeilen(ZeilenTeilen(*bytes));
}

std::string VorwahlDateiFinden(const std::vector<std::string>& ordner) {
    for (const std::string& o : ordner)
        if (DateiExistiert(o + VorwahlDatei))
            return o + VorwahlDatei;
    return {};
}

std::size_t NahbereichAnzahl(const TVorwahlliste& liste) {
    std::int64_t anzahl = 0;
    // The list is a plain vector that could have been built elsewhere, so the count is checked and
    // cut again. The empty test comes first because front() needs an element.
    if (liste.empty() || !AnzahlLesen(liste.front(), anzahl))
        return 0;
    return static_cast<std::size_t>(
        std::min<std::int64_t>(anzahl, static_cast<std::int64_t>(liste.size()) - 1));
}

} // namespace brisomat
