// The whole-file scrambler that keeps the data files from being plain text on disk.
// Each byte is XORed with the high byte of a 16-bit key; the key then moves on with the
// scrambled byte, k := (k + s) * multiplier + addend (mod 65536), in both directions.
#pragma once

#include <cstdint>
#include <string>

namespace brisomat {

// Fixed for every file and both directions.
inline constexpr std::uint16_t ScramblerMultiplikator = 0x9E37;
inline constexpr std::uint16_t ScramblerSummand = 0x3C6F;
// One start key per file kind: the provider data file and the area-code file.
inline constexpr std::uint16_t StartschluesselAnbieter = 0x5A17;
inline constexpr std::uint16_t StartschluesselVorwahl = 0x2C93;

// In-place transforms of a whole buffer; the same start key undoes the other direction.
void ScrambleBuffer(std::string& bytes, std::uint16_t startKey);
void UnscrambleBuffer(std::string& bytes, std::uint16_t startKey);

} // namespace brisomat
