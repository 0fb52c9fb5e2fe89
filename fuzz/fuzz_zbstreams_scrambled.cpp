// The provider data file as it lies on disk: unscrambled in memory, then loaded.
#include "container/scrambler.hpp"
#include "container/zbstreams.hpp"
#include "fuzz_limits.hpp"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Unscrambling works in place and has to come first: the marker and the size field can only be
    // read from the plain bytes.
    brisomat::UnscrambleBuffer(bytes, brisomat::StartschluesselAnbieter);
    if (bytes.size() >= brisomat::MarkenLaenge && bytes[0] == brisomat::MarkeKomprimiert &&
        DeklarierteGroesse(std::string_view(bytes).substr(2)) > FuzzGroesseMax)
        return -1;
    brisomat::TZbStreams container;
    std::istringstream strom(bytes);
    try {
        // ECorruptFile is an accepted outcome here; another exception would escape and end the run
        // as a finding.
        container.LoadFromStream(strom);
    } catch (const brisomat::ECorruptFile&) {
    }
    return 0;
}
