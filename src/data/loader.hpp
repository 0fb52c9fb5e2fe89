// The provider data file "Anbieter.dat": a scrambled container with the streams
// "Anbieter", "Internet" and "Laender", turned into the provider lists and the country table.
#pragma once

#include "data/clock.hpp"
#include "data/model.hpp"

#include <string>
#include <vector>

namespace brisomat {

class TZbStreams;

inline constexpr const char* AnbieterDatei = "Anbieter.dat";
inline constexpr const char* StreamFestnetz = "Anbieter";
inline constexpr const char* StreamInternet = "Internet";
inline constexpr const char* StreamLaender = "Laender";

// Everything read from the provider data file at start.
struct TDatenbestand {
    TFestnetzAnbieter Festnetz;
    TInternetAnbieter Internet;
    TAusland Laender;
    // Why the file gave nothing ("does not exist", "is damaged ..."); empty when it was read.
    std::string Fehler;

    // Any of the three lists empty: the data is unusable and no table is computed.
    bool KeineDaten() const {
        return Festnetz.Count() == 0 || Internet.Count() == 0 || Laender.Zeilen.empty();
    }
    // The list a table or a command works on: internet providers or the fixed network.
    TAnbieter& Liste(bool internet);
    const TAnbieter& Liste(bool internet) const;
    // The provider of that list named `name`, or for an internet provider shown as
    // "Name (Namenszusatz)"; −1 when there is none.
    int AnbieterIndex(bool internet, const std::string& name) const;
};

// Splits a stream into lines: CR LF, CR or LF end a line, a zero byte ends the text.
std::vector<std::string> ZeilenTeilen(const std::string& stream);

// The three lists from the streams' lines; `heute` is "yyyymmdd" for the dated parts.
TFestnetzAnbieter FestnetzAnbieterAusZeilen(std::vector<std::string> zeilen,
                                            const std::string& heute);
TInternetAnbieter InternetAnbieterAusZeilen(const std::vector<std::string>& zeilen);
TAusland LaenderAusZeilen(std::vector<std::string> zeilen, const std::string& heute);

// Reads the data file into the container, unscrambled in memory; false with the reason
// ("does not exist", "is damaged ...") when it gives nothing.
bool DatenContainerLaden(const std::string& dateiPfad, TZbStreams& container,
                         std::string& fehler);
// The three lists from a container already read; `heute` is "yyyymmdd" for the dated parts.
TDatenbestand DatenbestandAusContainer(const TZbStreams& container, const std::string& heute);

// Reads the data file once, unscrambled in memory (the file on disk is never changed).
// A missing or damaged file, or a missing stream, leaves the affected list empty.
TDatenbestand DatenbestandLaden(const std::string& dateiPfad, const IUhr& uhr);

} // namespace brisomat
