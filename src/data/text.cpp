/*
 * Stateless text helpers: they cut a field at its first separator, convert durations to and from
 * seconds, look up display texts for billing increments, and pad or round values. The increment
 * lookup has two steps, code to row number and row number to text; TaktText runs both, while a
 * caller that keeps the number can skip the search.
 */
#include "data/text.hpp"

#include "data/convert.hpp"

#include <algorithm>
#include <array>

namespace brisomat {

std::string TextNach(const std::string& separator, const std::string& text) {
    // An empty separator would be found at position 0, so the cutting functions treat it as
    // absent.
    const auto p = separator.empty() ? std::string::npos : text.find(separator);
    if (p == std::string::npos)
        return text;
    // Only the separator's first character goes with the part before it.
    return text.substr(p + 1);
}

// An empty result is ambiguous: the separator is either missing or stands at the very start.
std::string TextVor(const std::string& separator, const std::string& text) {
    const auto p = separator.empty() ? std::string::npos : text.find(separator);
    return p == std::string::npos ? std::string() : text.substr(0, p);
}

std::string TextVorOderGanz(const std::string& separator, const std::string& text) {
    const auto p = separator.empty() ? std::string::npos : text.find(separator);
    return p == std::string::npos ? text : text.substr(0, p);
}

std::string Zweistellig(const std::string& text) {
    // At most one zero is added, so an empty text becomes "0", not "00".
    return text.size() < 2 ? "0" + text : text;
}

std::string Zweistellig(int zahl) {
    return Zweistellig(std::to_string(zahl));
}

std::string ZeichenEntfernen(const std::string& zeichen, const std::string& text) {
    // Anything but exactly one byte removes nothing.
    if (zeichen.size() != 1)
        return text;
    std::string result = text;
    std::erase(result, zeichen[0]);
    return result;
}

int DauerInSekunden(const std::string& stunden, const std::string& minuten,
                    const std::string& sekunden) {
    // Summed in 64 bits so that a total beyond int is noticed instead of wrapped: 600000 hours
    // make 2160000000, above INT32_MAX, and throw. 1, 30 and 15 give 3600 + 1800 + 15 = 5415.
    const std::int64_t total =
        StrToInt64(stunden) * 3600 + StrToInt64(minuten) * 60 + StrToInt64(sekunden);
    if (total < INT32_MIN || total > INT32_MAX)
        throw EConvertError("'" + stunden + ":" + minuten + ":" + sekunden +
                            "' is not a valid integer value");
    return static_cast<int>(total);
}

// 3725 gives m = 62, hence "1", "2" and "5". The parts are not padded, and hours are not carried
// into days: 90000 gives 25 hours.
TDauerTexte SekundenZerlegen(int sekunden) {
    const int m = sekunden / 60;
    const int stunden = m >= 60 ? m / 60 : 0;
    const int minuten = m >= 60 ? m % 60 : m;
    return {std::to_string(stunden), std::to_string(minuten), std::to_string(sekunden % 60)};
}

namespace {

// A row's place in TaktTexte is the number TaktTextNummer returns, so inserting or moving rows
// changes the numbers of others. Either text may be empty for a known code; only KeinTaktText
// marks an unknown one.
struct TTaktTextZeile {
    const char* Code;
    const char* Kurz;
    const char* Lang;
};

// Short forms line the codes up behind prefixes of five characters: blanks, a dash, blanks.
constexpr std::array<TTaktTextZeile, 18> TaktTexte{{
    {"1#1", "     -      1/1", "Sekundentakt"},
    {"1#60", "     -    60/60", "60/60"},
    {"60#60", "     -    60/60", "1-Minutentakt"},
    {"30#1", "     -    30/1", "30/1"},
    {"6#1", "     -      6/1", "6/1"},
    {"60#1", "     -    60/1", "60/1"},
    {"60#15", "   -    60/15", "60/15"},
    {"30#30", "     -    30/30", "30/30"},
    {"90#90", "     -    90/90", "90/90"},
    {"120#120", "     -  120/120", "2-Minutentakt"},
    {"150#150", "     -  150/150", ""},
    {"180#180", "   -    180/180", "3-Minutentakt"},
    {"60#240", "     -    60/240", ""},
    {"240#240", "     -  240/240", "4-Minutentakt"},
    {"300#300", "     -  300/300", "5-Minutentakt"},
    {"0#0,12", "", "Zeittakt"},
    {"0#0.12", "", "Zeittakt"},
    {"0#0.084", "", "Zeittakt"},
}};

} // namespace

std::string TaktText(const std::string& takt, bool langform) {
    // An unknown code needs no check here: its KeinTaktText is out of range for TaktTextVon, which
    // then returns an empty text.
    return std::string(TaktTextVon(TaktTextNummer(takt), langform));
}

int TaktTextNummer(std::string_view takt) {
    // Codes are compared exactly as text, so "0#0,12" and "0#0.12" each need a row.
    for (std::size_t n = 0; n < TaktTexte.size(); ++n)
        if (takt == TaktTexte[n].Code)
            return static_cast<int>(n);
    return KeinTaktText;
}

// The returned view points into string literals and so stays valid for the whole run.
std::string_view TaktTextVon(int nummer, bool langform) {
    if (nummer < 0 || static_cast<std::size_t>(nummer) >= TaktTexte.size())
        return {};
    const TTaktTextZeile& zeile = TaktTexte[static_cast<std::size_t>(nummer)];
    return langform ? zeile.Lang : zeile.Kurz;
}

std::string Dezimaltrenner(const std::string& separator, const std::string& zahl) {
    if (separator.empty() || zahl.find(separator) != std::string::npos)
        return zahl;
    // Without the separator the text may carry a decimal comma ("0,05"): make it read
    // with the separator. A plain whole number has no comma and stays as it is.
    std::string result = zahl;
    // With "." as separator "0,05" becomes "0.05". Only the separator's first character is used.
    std::replace(result.begin(), result.end(), ',', separator[0]);
    return result;
}

std::string HTMLFontTag(const THTMLFont& font, const std::string& text) {
    return "<font class=\"" + font.CssClass + "\" face=\"" + font.Face + "\" size=\"" + font.Size +
           "\">" + text + "</font>";
}

std::string Auffuellen(const std::string& text, int breite, const std::string& fuellung) {
    const auto length = static_cast<int>(text.size());
    if (length >= breite)
        return text;
    std::string result = text;
    // The fill is counted in repetitions, not characters: "ab" at width 5 gets it four times.
    for (int i = 0; i < breite - length + 1; ++i)
        result += fuellung;
    return result;
}

int AufVielfaches(int wert, int schritt) {
    // Rounds up: 61 with step 60 has remainder 1 and becomes 61 + 59 = 120, while 120 stays.
    // Testing the step first also avoids a division by zero.
    if (schritt > 0 && wert % schritt != 0)
        return wert + (schritt - wert % schritt);
    return wert;
}

} // namespace brisomat
