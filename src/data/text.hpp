// Field cutting, duration texts and billing-increment display texts shared by every reader
// of the data files and every report writer. Texts are Windows-1252 byte strings; positions
// count from 1 in the comments, as the data formats describe them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brisomat {

struct THTMLFont {
    std::string CssClass;
    std::string Face;
    std::string Size;
};

struct TDauerTexte {
    std::string Stunden;
    std::string Minuten;
    std::string Sekunden;
};

// The text after the first separator; the whole text when there is none.
std::string TextNach(const std::string& separator, const std::string& text);
// The text before the first separator; empty when there is none.
std::string TextVor(const std::string& separator, const std::string& text);
// The text before the first separator; the whole text when there is none.
std::string TextVorOderGanz(const std::string& separator, const std::string& text);
// "7" -> "07"; texts of two or more characters unchanged.
std::string Zweistellig(const std::string& text);
// 7 -> "07", for numbers from 0 on.
std::string Zweistellig(int zahl);
// Every occurrence of the one-character text removed.
std::string ZeichenEntfernen(const std::string& zeichen, const std::string& text);
// hours × 3600 + minutes × 60 + seconds; EConvertError for a text that is no integer.
int DauerInSekunden(const std::string& stunden, const std::string& minuten,
                    const std::string& sekunden);
TDauerTexte SekundenZerlegen(int sekunden);
// Display text of a billing-increment code: short form for the rate table column,
// long form naming the common increments; empty for codes not in the table.
std::string TaktText(const std::string& takt, bool langform);
// The same in two steps, for whoever keeps a code's place: the place of a code among the
// codes with texts (KeinTaktText for any other), and the texts of a place.
inline constexpr int KeinTaktText = -1;
int TaktTextNummer(std::string_view takt);
std::string_view TaktTextVon(int nummer, bool langform);
// A number text with the separator as its decimal point.
std::string Dezimaltrenner(const std::string& separator, const std::string& zahl);
std::string HTMLFontTag(const THTMLFont& font, const std::string& text);
// A text shorter than the width gets the fill appended (width − length + 1) times.
std::string Auffuellen(const std::string& text, int breite, const std::string& fuellung);
int AufVielfaches(int wert, int schritt);

} // namespace brisomat
