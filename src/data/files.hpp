// Whole-file reading and the atomic replacement every file we write goes through.
#pragma once

#include <optional>
#include <string>

namespace brisomat {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> DateiLesen(const std::string& pfad);
// Writes a temporary file in the target's folder and renames it over the target, so a
// reader sees either the old or the new bytes. False when any step fails; the old file
// then stays as it was.
bool DateiErsetzen(const std::string& pfad, const std::string& inhalt);
bool DateiExistiert(const std::string& pfad);
// True when a file can be created in the folder (a portable install next to the program).
bool OrdnerBeschreibbar(const std::string& ordner);

} // namespace brisomat
