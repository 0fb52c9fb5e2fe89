// Fields and numbers of the tariff texts, read from views: the rate table and the
// evaluation read them for every provider and hour. Errors and results are those of
// TextVor/TextNach and StrToInt/StrToFloat.
#pragma once

#include <cstddef>
#include <string_view>

namespace brisomat {

// Position of the first separator, or the text's length when there is none. Fields are
// short: a plain loop beats a library search call here.
inline std::size_t Trennerposition(std::string_view text, char trenner) {
    std::size_t p = 0;
    while (p < text.size() && text[p] != trenner)
        ++p;
    return p;
}

// The text before the first separator; empty when there is none.
inline std::string_view FeldVor(std::string_view text, char trenner) {
    const std::size_t p = Trennerposition(text, trenner);
    return p == text.size() ? std::string_view() : text.substr(0, p);
}

// The text after the first separator; the whole text when there is none.
inline std::string_view FeldNach(std::string_view text, char trenner) {
    const std::size_t p = Trennerposition(text, trenner);
    return p == text.size() ? text : text.substr(p + 1);
}
// A whole number; EConvertError "'x' is not a valid integer value".
int Ganzzahl(std::string_view text);
// A decimal number with "." as the point; EConvertError "'x' is not a valid floating
// point value".
double Dezimalzahl(std::string_view text);
// The same readers without the error: false when the text is no such number. Reading a
// whole data set this way raises nothing for the many texts that end a band string.
bool GanzzahlVersuch(std::string_view text, int& wert);
bool DezimalzahlVersuch(std::string_view text, double& wert);

} // namespace brisomat
