// The published initial values of the Blowfish P-array and S-boxes (digits of pi).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brisomat {

inline constexpr std::size_t BlowfishPiWorte = 18 + 4 * 256 + 16;
extern const std::array<std::uint32_t, BlowfishPiWorte> BlowfishPi;

} // namespace brisomat
