/*
 * Hands every call to the storage, even after a reported failure; the flag silences only later
 * messages, not later attempts.
 */
#include "calllog/call_log.hpp"

namespace brisomat {

std::optional<std::string> TAnrufprotokoll::Eintragen(TAnruf& anruf) {
    std::string fehler;
    if (Ablage.Eintragen(anruf, fehler) || FehlerGemeldet)
        return std::nullopt;
    FehlerGemeldet = true;
    const std::string hinweis = Ablage.Hinweis();
    return hinweis.empty() ? MeldungNichtEingetragen + fehler : hinweis;
}

} // namespace brisomat
