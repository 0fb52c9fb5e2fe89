// The area-code list from the unscrambled bytes of "Vorwahl.dat", then the zone detection
// for the codes the list holds.
#include "data/loader.hpp"
#include "data/text.hpp"
#include "dialing/area_codes.hpp"
#include "dialing/zone_detection.hpp"

#include <cstdint>

namespace {

constexpr std::size_t GepruefteEintraege = 8;

// The one in-memory layout: empty, or a count that the lines after it cover.
void LayoutPruefen(const brisomat::TVorwahlliste& liste) {
    if (liste.empty())
        return;
    if (liste.front() != std::to_string(brisomat::NahbereichAnzahl(liste)))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brisomat;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TVorwahlliste liste = VorwahllisteAusZeilen(ZeilenTeilen(bytes));
    LayoutPruefen(liste);
    const std::size_t nah = NahbereichAnzahl(liste);
    for (std::size_t i = 1; i < liste.size() && i <= GepruefteEintraege; ++i) {
        const std::string code = TextVorOderGanz(" ", liste[i]);
        const TZonenEntscheidung e = ZoneErmitteln(code, std::nullopt, liste, {});
        if (e.Leer || !e.Fehler.empty() || e.Tarifbereich > TarifbereichFern)
            continue; // nothing entered, no number, or a mobile code
        // A near-zone entry is found as near zone; a Region 50 entry at least in the list.
        if (i <= nah && e.Tarifbereich != TarifbereichNahbereich)
            __builtin_trap();
        if (i > nah && e.Tarifbereich != TarifbereichNahbereich &&
            e.Tarifbereich != TarifbereichRegion50)
            __builtin_trap();
    }
    return 0;
}
