// TZbStreams::LoadFromStream on the unscrambled container bytes.
#include "container/zbstreams.hpp"
#include "fuzz_limits.hpp"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The size field of the compressed payload is read two bytes in. The length test runs first,
    // so an input too short for the marker goes straight to the loader, which has to cope with it.
    if (bytes.size() >= brisomat::MarkenLaenge && bytes[0] == brisomat::MarkeKomprimiert &&
        DeklarierteGroesse(std::string_view(bytes).substr(2)) > FuzzGroesseMax)
        return -1;
    brisomat::TZbStreams container;
    container.Key = "Fuzz";
    std::istringstream strom(bytes);
    try {
        container.LoadFromStream(strom);
        // An empty name is a legal entry that GetStream never returns.
        for (const auto& eintrag : container.Verzeichnis()) {
            if (eintrag.Name.empty())
                continue;
            // For the same name, GetStream must deliver as many bytes as the directory lists.
            std::string daten;
            container.GetStream(eintrag.Name, daten);
            if (daten.size() != eintrag.Groesse)
                __builtin_trap();
        }
    } catch (const brisomat::ECorruptFile&) {
    }
    return 0;
}
