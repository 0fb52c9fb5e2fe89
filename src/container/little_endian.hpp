// Numbers of one to four bytes, least significant byte first, as the stream container,
// the lh5 size field and the Blowfish blocks store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brisomat {

inline std::uint32_t LeseLE(const char* p, std::size_t bytes = 4) {
    std::uint32_t wert = 0;
    for (std::size_t i = bytes; i-- > 0;)
        wert = (wert << 8) | static_cast<unsigned char>(p[i]);
    return wert;
}

inline void SchreibeLE(char* p, std::uint32_t wert, std::size_t bytes = 4) {
    for (std::size_t i = 0; i < bytes; ++i)
        p[i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
}

inline void AnhaengenLE(std::string& ziel, std::uint32_t wert, std::size_t bytes = 4) {
    for (std::size_t i = 0; i < bytes; ++i)
        ziel.push_back(static_cast<char>((wert >> (8 * i)) & 0xFF));
}

} // namespace brisomat
