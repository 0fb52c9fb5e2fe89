// What the fuzz targets leave out: payloads that declare more than a few MiB of expanded
// data. A tiny lh5 stream with zero-bit codes legitimately expands to 16 MiB per block
// header, which would only slow the search down.
#pragma once

#include "container/little_endian.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::int64_t FuzzGroesseMax = 4 << 20;

// The expanded-size field of a compressed payload; 0 when it is too short.
inline std::int64_t DeklarierteGroesse(std::string_view komprimat) {
    if (komprimat.size() < 4)
        return 0;
    return static_cast<std::int32_t>(brisomat::LeseLE(komprimat.data()));
}
