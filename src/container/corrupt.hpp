// The one exception every reader of the container formats raises for damaged input.
#pragma once

#include <stdexcept>

namespace brisomat {

inline constexpr const char* MeldungDateiDefekt = "File is corrupt.";
inline constexpr const char* MeldungKomprimatDefekt = "Compressed file is corrupt";

class ECorruptFile : public std::runtime_error {
public:
    explicit ECorruptFile(const char* meldung = MeldungDateiDefekt) : std::runtime_error(meldung) {}
};

} // namespace brisomat
