// Whole-file reading and the atomic replacement every file we write goes through.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brisomat {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> DateiLesen(const std::string& pfad);

// Hands the bytes of a file being written over in pieces.
using TSchreiber = std::function<void(std::string_view)>;
// Produces a file's bytes through the writer it is given; what it throws ends the save.
using TErzeuger = std::function<void(const TSchreiber&)>;

// Writes a temporary file in the target's folder and renames it over the target, so a
// reader sees either the old or the new bytes. A symbolic link keeps pointing where it did
// and its target is replaced; permissions, owner and group of the old file are kept as far
// as the process may. Refused: a target that is not a regular file (directory, device,
// FIFO, socket) and one without any write permission bit, and a link the kernel's
// protected-links rule would not follow (another user's, in a sticky folder anyone may
// write to). False when any step fails, with the reason in grund (German, Windows-1252, no
// path: the caller names the file); the old file then stays as it was and no temporary
// file is left.
bool DateiErsetzen(const std::string& pfad, const std::string& inhalt);
bool DateiErsetzen(const std::string& pfad, const std::string& inhalt, std::string& grund);
// The same for bytes made while writing; what erzeuger throws is passed on after cleaning up.
bool DateiErsetzen(const std::string& pfad, const TErzeuger& erzeuger, std::string& grund);
// An output the user named: a device or FIFO is written straight through, anything else
// goes through DateiErsetzen.
bool AusgabeSchreiben(const std::string& pfad, const TErzeuger& erzeuger, std::string& grund);

// Temporary files of a save carry this between the target's name and the random part;
// ones older than VerwaisteTempAlter are left over from a killed save and are removed at
// the next save of the same target.
inline constexpr const char* TempKennung = ".brisomat-save.";
inline constexpr int VerwaisteTempAlter = 60 * 60; // seconds

// A system error number (errno) in German words, as the reasons above give it.
std::string FehlerText(int fehler);

bool DateiExistiert(const std::string& pfad);
// True when the path names a directory.
bool IstOrdner(const std::string& pfad);
// True when a file can be created in the folder (a portable install next to the program).
bool OrdnerBeschreibbar(const std::string& ordner);

} // namespace brisomat
