/*
 * Joins the parts of a number into one string, checks it for the way it will be dialled, and
 * formats it for links and for the prefix list. A refusal comes back as a German message in
 * Fehler, so callers must test that before using Text.
 */
#include "dialing/dial_string.hpp"

#include "data/text.hpp"

namespace brisomat {
namespace {

constexpr int NetzvorwahlBreite = 8;

// The position counts in the joined string: an outside-line prefix "0" before "+49" puts the plus
// at 1, and the number is refused.
bool IstWaehlzeichen(char c, std::size_t stelle, TWaehlweg weg) {
    if ((c >= '0' && c <= '9') || c == '*' || c == '#')
        return true;
    if (c == '+')
        return stelle == 0;
    return c == ',' && weg == TWaehlweg::Leitung;
}

// Must name the same characters that IstWaehlzeichen accepts, as users see it in the refusal.
std::string ErlaubteZeichen(TWaehlweg weg) {
    return weg == TWaehlweg::Leitung ? "Ziffern, *, #, Komma (Pause) und ein f\xFChrendes +"
                                     : "Ziffern, *, # und ein f\xFChrendes +";
}

TWaehlstring Abgelehnt(std::string fehler) {
    return {{}, std::move(fehler)};
}

} // namespace

TWaehlstring WaehlstringBilden(const TWaehlangaben& angaben, TWaehlweg weg) {
    // Blanks are ignored in the comparison, so "010 33" is left out too.
    const std::string netzvorwahl =
        ZeichenEntfernen(" ", angaben.Netzvorwahl) == OhneNetzvorwahl ? "" : angaben.Netzvorwahl;
    const std::string text = ZeichenEntfernen(" ", angaben.Amtsholung + netzvorwahl +
                                                       angaben.Vorwahl + angaben.Durchwahl);
    if (text.empty())
        return Abgelehnt("Es gibt keine Nummer zu w\xE4hlen.");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IstWaehlzeichen(text[i], i, weg))
            return Abgelehnt(
                "Die Nummer \"" + text + "\" enth\xE4lt das Zeichen \"" + std::string(1, text[i]) +
                "\" und wird nicht gew\xE4hlt. Erlaubt sind " + ErlaubteZeichen(weg) + ".");
    }
    // The limit itself is allowed: 30 characters pass on the modem line, 31 do not. The router
    // shares the limit of the desktop's handler.
    const std::size_t grenze = weg == TWaehlweg::Leitung ? LeitungLaenge : WahlhilfeLaenge;
    if (text.size() > grenze)
        return Abgelehnt("Die Nummer \"" + text + "\" ist l\xE4nger als " + std::to_string(grenze) +
                         " Zeichen und wird nicht gew\xE4hlt.");
    return {text, {}};
}

// "*21#" becomes "tel:*21%23"; the other dial characters pass unchanged.
std::string TelLink(const std::string& waehlstring) {
    std::string link = "tel:";
    for (const char c : waehlstring)
        link += c == '#' ? std::string("%23") : std::string(1, c);
    return link;
}

std::string NetzvorwahlZeile(const TTabellenZeile& zeile) {
    return Auffuellen(Waehlvorwahl(zeile.Takt), NetzvorwahlBreite, " ") + "-   " + zeile.Name.str();
}

} // namespace brisomat
