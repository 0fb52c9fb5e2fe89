// The parameters of the lh5 method of the LHA archive format, shared by the compressor and
// the expander.
#pragma once

#include <cstddef>

namespace brisomat::lh5 {

// Framing of a compressed payload: the expanded size, signed 32-bit little-endian, then the
// bit stream without header or check sum.
inline constexpr std::size_t GroessenFeld = 4;

inline constexpr int FensterBits = 13;
inline constexpr int Fenster = 1 << FensterBits;
inline constexpr int KuerzesterTreffer = 3;
inline constexpr int LaengsterTreffer = 256;

// Literal/length alphabet: bytes 0..255, then match lengths 3..256.
inline constexpr int ZeichenAlphabet = 256 + LaengsterTreffer - KuerzesterTreffer + 1;
// Position alphabet: the bit length of the distance, 0..13.
inline constexpr int PositionsAlphabet = FensterBits + 1;
// Code-length alphabet: 0..2 are zero-length runs, v >= 3 is the length v - 2.
inline constexpr int LaengenAlphabet = 19;

// Widths of the counts in the block header.
inline constexpr int BlockZaehlerBits = 16;
inline constexpr int ZeichenZaehlerBits = 9;
inline constexpr int PositionsZaehlerBits = 4;
inline constexpr int LaengenZaehlerBits = 5;
// A code length is sent in 3 bits; 7 continues in unary.
inline constexpr int LaengenFeldBits = 3;
inline constexpr int LaengenFortsetzung = 7;
// After the third code length of the code-length alphabet: a 2-bit count of zero lengths.
inline constexpr int LaengenSonderIndex = 3;
inline constexpr int LaengenSonderBits = 2;
// Zero runs in the literal/length code lengths.
inline constexpr int KurzerLauf = 3; // code 1: 3 + 4 bits
inline constexpr int KurzerLaufBits = 4;
inline constexpr int LangerLauf = 20; // code 2: 20 + 9 bits
inline constexpr int LangerLaufBits = 9;
// Offset between a code-length symbol and the length it sends.
inline constexpr int LaengenVersatz = 2;

inline constexpr int LaengsterCode = 16;
inline constexpr int BlockSymboleMax = (1 << BlockZaehlerBits) - 1;

// Lookup widths of the expander; longer codes continue in a tree.
inline constexpr int ZeichenTabellenBits = 12;
inline constexpr int KleineTabellenBits = 8;

} // namespace brisomat::lh5
