/*
 * Judges, describes and writes the two-line update text, and forms its address. Both readers cut
 * lines with the same helper, so UpdateNeuheit sees the fields that UpdateVergleichen has judged.
 * UpdateDateiText reads its own result back through that comparison before returning it.
 */
#include "update/update_check.hpp"

namespace brisomat {
namespace {

constexpr std::size_t DatumLaenge = 8;

// Removes and returns the first line of the text, without its end (CR LF, CR or LF).
std::string_view ZeileAbschneiden(std::string_view& text) {
    std::size_t ende = 0;
    while (ende < text.size() && text[ende] != '\r' && text[ende] != '\n')
        ++ende;
    const std::string_view zeile = text.substr(0, ende);
    std::size_t weiter = ende;
    if (weiter < text.size() && text[weiter] == '\r')
        ++weiter;
    // CR and LF are each optional but taken in this order, so CR LF counts as one line end, while
    // LF CR leaves the CR to end an empty line.
    if (weiter < text.size() && text[weiter] == '\n')
        ++weiter;
    text.remove_prefix(weiter);
    return zeile;
}

bool IstDatum(std::string_view zeile) {
    if (zeile.size() != DatumLaenge)
        return false;
    for (const char c : zeile)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

TUpdateBefund UpdateVergleichen(std::string_view datei, const std::string& version,
                                const std::string& datenstand) {
    if (datei.empty())
        return TUpdateBefund::Nichts;
    const std::string_view neueVersion = ZeileAbschneiden(datei);
    const bool zweiteZeile = !datei.empty();
    const std::string_view neuesDatum = ZeileAbschneiden(datei);
    if (neueVersion.empty() || !zweiteZeile || !IstDatum(neuesDatum))
        return TUpdateBefund::KeineUpdateDatei;
    if (neueVersion != version || neuesDatum != datenstand)
        return TUpdateBefund::Update;
    return TUpdateBefund::Aktuell;
}

std::string UpdateNeuheit(std::string_view datei, const std::string& version) {
    const std::string_view neueVersion = ZeileAbschneiden(datei);
    // When version and date both differ, only the version is announced.
    if (neueVersion != version)
        return "Neue Version " + std::string(neueVersion) + " verf\xFCgbar";
    // The eight digits must have been checked before: substr throws std::out_of_range on a text
    // shorter than 6. "20270101" gives "01.01.2027".
    const std::string_view d = ZeileAbschneiden(datei); // yyyymmdd
    return "Neue Tarifdaten vom " + std::string(d.substr(6, 2)) + "." + std::string(d.substr(4, 2)) +
           "." + std::string(d.substr(0, 4)) + " verf\xFCgbar";
}

std::string UpdateDateiText(const std::string& version, const std::string& datenstand) {
    const std::string text = version + "\r\n" + datenstand + "\r\n";
    const bool eineZeile = version.find_first_of("\r\n") == std::string::npos;
    if (!eineZeile || UpdateVergleichen(text, version, datenstand) != TUpdateBefund::Aktuell)
        return {};
    return text;
}

std::string UpdateAdresse(const std::string& server) {
    std::string basis = server;
    // UpdatePfad brings its own slash, so a base ending in "//" loses both. An empty server yields
    // the bare path.
    while (!basis.empty() && basis.back() == '/')
        basis.pop_back();
    return basis + UpdatePfad;
}

} // namespace brisomat
