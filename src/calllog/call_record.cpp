/*
 * Turns a call's fields into the texts that are stored or shown, and reads some of them back. Both
 * spellings of a start and the month key take their date from one formatter, so a month cut from a
 * call compares directly with a chosen "YYYY-MM". Names and zones come from two fixed tables, and
 * unknown names or numbers yield an empty result.
 */
#include "calllog/call_record.hpp"

#include <array>
#include <cstdio>

namespace brisomat {
namespace {

struct TQuellenEintrag {
    TAnrufQuelle Quelle;
    const char* Name;
};

// Searched in both directions, so each name must stay unique for a stored source to read back as
// itself.
constexpr std::array<TQuellenEintrag, 5> Quellen{{
    {TAnrufQuelle::Modem, "modem"},
    {TAnrufQuelle::Router, "router"},
    {TAnrufQuelle::Desktop, "desktop"},
    {TAnrufQuelle::Monitor, "monitor"},
    {TAnrufQuelle::Manuell, "manual"},
}};

// Indexed by the zone number, so the order is fixed. Two literals are split after \xE4 because the
// following "c" is a hex digit and would be taken into the escape.
constexpr std::array<const char*, 8> Zonen{{
    "Ortsgespr\xE4"
    "ch (ohne Vorwahl)",
    "Nahbereich (< ca. 20 Km)",
    "Region 50",
    "Ferngespr\xE4"
    "che",
    "Mobil D1",
    "Mobil Vodafone",
    "Mobil E-Plus",
    "Mobil o2-Genion",
}};

std::string DatumMitStrichen(const TZeitpunkt& z) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", z.Jahr, z.Monat, z.Tag);
    return text;
}

} // namespace

const char* QuellenName(TAnrufQuelle quelle) {
    for (const TQuellenEintrag& e : Quellen)
        if (e.Quelle == quelle)
            return e.Name;
    // Reached only for an enum value that the table lacks.
    return "manual";
}

std::optional<TAnrufQuelle> QuelleAusName(const std::string& name) {
    for (const TQuellenEintrag& e : Quellen)
        if (name == e.Name)
            return e.Quelle;
    return std::nullopt;
}

std::string TAnruf::Monat() const {
    // Zero-padded fields make the cut fixed: "2024-03-09" gives "2024-03".
    return DatumMitStrichen(Beginn).substr(0, 7);
}

std::string TAnruf::ZoneText() const {
    if (!Bewertet())
        return "-";
    return Land.empty() ? std::to_string(Tarifbereich) : Land;
}

std::string TAnruf::Bewertungshinweis() const {
    if (Bewertet())
        return {};
    return Dauer ? TextNichtBewertbar : TextOhneDauer;
}

std::string ZeitpunktText(const TZeitpunkt& zeit) {
    return DatumMitStrichen(zeit) + " " + zeit.ZeitTextLang();
}

std::string IsoZeitText(const TZeitpunkt& zeit) {
    return DatumMitStrichen(zeit) + "T" + zeit.ZeitTextLang();
}

bool IsoZeitLesen(const std::string& text, TZeitpunkt& zeit) {
    constexpr std::size_t Trenner = 10;
    // The length is tested first, so that index 10 exists when it is read.
    if (text.size() <= Trenner || text[Trenner] != 'T')
        return false;
    std::string mitBlank = text;
    mitBlank[Trenner] = ' ';
    return ZeitpunktLesen(mitBlank, zeit);
}

bool MonatGueltig(const std::string& monat) {
    TZeitpunkt zeit;
    // Day 1 exists in every month, so only year and month can fail; the length test keeps longer
    // texts out.
    return monat.size() == 7 && ZeitpunktLesen(monat + "-01 00:00:00", zeit);
}

std::string ZonenName(int tarifbereich) {
    if (tarifbereich < 0 || tarifbereich >= static_cast<int>(Zonen.size()))
        return {};
    return Zonen[static_cast<std::size_t>(tarifbereich)];
}

} // namespace brisomat
