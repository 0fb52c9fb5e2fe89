#include "container/scrambler.hpp"

namespace brisomat {

namespace {

// The key follows the scrambled byte s in both directions.
inline std::uint32_t NaechsterSchluessel(std::uint32_t key, std::uint32_t s) {
    return (key + s) * ScramblerMultiplikator + ScramblerSummand;
}

inline std::uint8_t Maske(std::uint32_t key) {
    return static_cast<std::uint8_t>(key >> 8);
}

} // namespace

void ScrambleBuffer(std::string& bytes, std::uint16_t startKey) {
    std::uint32_t key = startKey;
    for (char& c : bytes) {
        const std::uint8_t s = static_cast<std::uint8_t>(c) ^ Maske(key);
        c = static_cast<char>(s);
        key = NaechsterSchluessel(key, s) & 0xFFFF;
    }
}

// The key sequence depends only on the scrambled input here, so the multiply chain does not
// wait for the output byte; only the low 16 bits of the key matter, masking is delayed to
// where the high byte is read.
void UnscrambleBuffer(std::string& bytes, std::uint16_t startKey) {
    std::uint32_t key = startKey;
    for (char& c : bytes) {
        const std::uint8_t s = static_cast<std::uint8_t>(c);
        c = static_cast<char>(s ^ Maske(key & 0xFFFF));
        key = NaechsterSchluessel(key, s);
    }
}

} // namespace brisomat
