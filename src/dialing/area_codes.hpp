// The area-code list of the user's home area, "Vorwahl.dat": the near-zone and Region 50
// codes that the zone detection looks up. The file is scrambled on disk with the area-code
// start key; it is read once and unscrambled in memory, never written.
#pragma once

#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* VorwahlDatei = "Vorwahl.dat";

// The list in its one in-memory layout: line 0 the decimal count N of near-zone entries,
// lines 1 .. N the near-zone entries, the rest the Region 50 entries. An entry is an area
// code, optionally followed by a blank and a place name.
using TVorwahlliste = std::vector<std::string>;

// The unscrambled file's lines in either layout, turned into the in-memory one.
// Compact layout: the first line is the count N, then the entries as above.
// Raw layout: the first line begins with "O"; lines 2 and 3 are ignored; the near-zone
// entries run from line 4 to the first empty line, a heading follows, then Region 50.
// Malformed files are read as far as they go: a raw file without the empty line has
// near-zone entries only, a count beyond the lines present takes the lines there are,
// and a first line that is neither a count nor begins with "O" gives an empty list.
TVorwahlliste VorwahllisteAusZeilen(const std::vector<std::string>& zeilen);

// Reads and unscrambles the file; a missing or unreadable file gives an empty list.
TVorwahlliste VorwahllisteLaden(const std::string& pfad);

// The first of the folders (each empty or ending with a separator) that holds the file;
// empty when none does.
std::string VorwahlDateiFinden(const std::vector<std::string>& ordner);

// The number of near-zone entries, cut to the lines the list has.
std::size_t NahbereichAnzahl(const TVorwahlliste& liste);

} // namespace brisomat
