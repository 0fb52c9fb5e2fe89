// LZHDecode on any bytes: either the expanded bytes or ECorruptFile, never a crash.
#include "container/lzh.hpp"
#include "fuzz_limits.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view komprimat(reinterpret_cast<const char*>(data), size);
    // Returning -1 keeps the input out of libFuzzer's corpus.
    if (DeklarierteGroesse(komprimat) > FuzzGroesseMax)
        return -1;
    // The byte already in the target shows that decoding appends: a declared size of 5 must leave
    // 6 bytes, a negative one just this byte.
    std::string ziel = "x";
    try {
        brisomat::LZHDecode(komprimat, ziel);
        if (ziel.size() !=
            1 + static_cast<std::size_t>(std::max<std::int64_t>(0, DeklarierteGroesse(komprimat))))
            __builtin_trap();
    } catch (const brisomat::ECorruptFile&) {
        // A failed decode must leave the target as it was.
        if (ziel != "x")
            __builtin_trap();
    }
    return 0;
}
