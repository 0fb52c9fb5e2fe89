// Scrambling and unscrambling whole files on disk.
#pragma once

#include <cstdint>
#include <string>

namespace brisomat {

// Read the whole source, replace the target atomically (source and target may be the same
// file). ScrambleFile throws when the source cannot be read; UnscrambleFile treats such a
// source as empty. Both throw std::runtime_error when the target cannot be written.
void ScrambleFile(const std::string& source, const std::string& target, std::uint16_t startKey);
void UnscrambleFile(const std::string& source, const std::string& target, std::uint16_t startKey);

} // namespace brisomat
