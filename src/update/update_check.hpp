// The update check's verdict on the update file the server sent: line 1 the newest
// program version, line 2 the newest data date (yyyymmdd), later lines not read. Lines
// end with CR LF, CR or LF.
#pragma once

#include <string>
#include <string_view>

namespace brisomat {

// Where the update file lies below the update server's base URL.
inline constexpr const char* UpdatePfad = "/brisom/update.dat";
// Only this answer of the server carries an update file.
inline constexpr int HttpStatusOk = 200;

inline constexpr const char* MeldungKeinUpdate = "Kein neues Update vorhanden!";
// The status bar while a check runs.
inline constexpr const char* StatusSucheUpdate = "Suche nach Update\x85";
inline constexpr const char* TitelHinweis = "Hinweis";
// Short notes on why a check found nothing, for the status bar and the command line.
inline constexpr const char* GrundNichtErreichbar = "Update-Server nicht erreichbar";
inline constexpr const char* GrundZeitAbgelaufen = "Update-Server antwortet nicht";
inline constexpr const char* GrundStatus = "Update-Server meldet HTTP-Status ";
inline constexpr const char* GrundKeineUpdateDatei = "Antwort ist keine Update-Datei";

enum class TUpdateBefund {
    Update,          // another version or another data date
    Aktuell,         // both equal
    Nichts,          // an empty file: nothing to say
    KeineUpdateDatei // first line empty, or second line missing or not eight digits
};

// Compares the file exactly, byte for byte, with the program's version text and the
// loaded data's date; any difference counts, an older version too.
TUpdateBefund UpdateVergleichen(std::string_view datei, const std::string& version,
                                const std::string& datenstand);

// What an update file that differs offers, for the status bar: "Neue Version 1.00.21
// verfügbar" when the version differs, else "Neue Tarifdaten vom 01.01.2027 verfügbar".
// Only for a file UpdateVergleichen found to be an update.
std::string UpdateNeuheit(std::string_view datei, const std::string& version);

// The update file for a version and a data date, each line ended by CR LF; empty when the
// check above would not take it for one (an empty version or one holding a line end, a data
// date that is not eight digits).
std::string UpdateDateiText(const std::string& version, const std::string& datenstand);

// The update file's address: the base URL without its trailing "/" and the path.
std::string UpdateAdresse(const std::string& server);

} // namespace brisomat
