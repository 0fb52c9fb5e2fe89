// The report files: the evaluation list written as standard text ("TXT01"), the short text
// form ("TXT02"), the standard HTML table per block ("HTML01") and the coloured 24-hour
// lists ("HTML02"). Lines are Windows-1252; the file holds each one followed by CR LF.
#pragma once

#include "data/model.hpp"
#include "report/evaluation.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* FormatTxtStandard = "TXT01";
inline constexpr const char* FormatTxtKurz = "TXT02";
inline constexpr const char* FormatHtmlStandard = "HTML01";
inline constexpr const char* FormatHtmlUebersicht = "HTML02";

// The texts of the footer that come from the settings.
struct TBerichtsfuss {
    std::string Homepage;           // the link of the HTML footer
    std::string Herausgeberhinweis; // the closing notice of all three footers
};

// What the report is made of besides the evaluation list.
struct TBerichtsangaben {
    std::string Version;    // the program version named in the footer
    std::string Datenstand; // "yyyymmdd" of the provider data
    TBerichtsfuss Fuss;
};

// The report lines in the named format; nothing for an unknown format name. Only the
// record's Dauer is read.
std::optional<std::vector<std::string>> AuswertungSchreiben(const TAuswertungsliste& liste,
                                                            const TParameter& par,
                                                            const std::string& format,
                                                            const TBerichtsangaben& angaben);

// Replaces the file with the lines, each ended by CR LF. On failure `grund` says why, and
// the old file stays as it was. The path is the file system's (UTF-8) name.
bool AuswertungSpeichern(const std::string& pfad, const std::vector<std::string>& zeilen,
                         std::string& grund);
// The message for a report that could not be written; `name` as the user sees it.
std::string MeldungNichtGeschrieben(const std::string& name, const std::string& grund);

} // namespace brisomat
