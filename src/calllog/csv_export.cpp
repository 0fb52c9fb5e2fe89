/*
 * Builds the whole CSV text in memory: each call becomes a list of raw texts, each list a record,
 * and each text is converted and quoted on the way. Conversion happens in one place, so the header
 * and the records alike must arrive there in Windows-1252.
 */
#include "calllog/csv_export.hpp"

#include "curves/cost_curve.hpp"
#include "data/codepage.hpp"

#include <algorithm>

namespace brisomat {
namespace {

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* Zeilenende = "\r\n";
constexpr char Trenner = ';';
constexpr char Anfuehrung = '"';

// The header in Windows-1252, as every text of the program.
constexpr const char* Kopf[] = {"Beginn",
                                "Gew\xE4hlt",
                                "Anbieter",
                                "Zone",
                                "Dauer (s)",
                                "Kosten",
                                "G\xFCnstigster Anbieter",
                                "G\xFCnstigste Kosten",
                                "Differenz",
                                "Quelle"};

// A field as RFC 4180 writes it, the Windows-1252 text made UTF-8.
std::string Feld(const std::string& text) {
    // The characters searched for are ASCII and never occur inside a multi-byte UTF-8 sequence, so
    // testing after the conversion finds exactly the real ones.
    const std::string utf8 = Cp1252ToUtf8(text);
    if (utf8.find_first_of(";\"\r\n") == std::string::npos)
        return utf8;
    std::string feld(1, Anfuehrung);
    // For example a;"b" becomes "a;""b""".
    for (char c : utf8) {
        if (c == Anfuehrung)
            feld += Anfuehrung;
        feld += c;
    }
    return feld + Anfuehrung;
}

std::string Zeile(const std::vector<std::string>& felder) {
    std::string zeile;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0)
            zeile += Trenner;
        zeile += Feld(felder[i]);
    }
    return zeile + Zeilenende;
}

std::string Betrag(const std::optional<std::int64_t>& mikro) {
    return mikro ? BetragMitKomma(*mikro) : "";
}

std::string Zone(const TAnruf& a) {
    // The country goes first because a foreign call has zone −1, for which ZonenName gives an
    // empty text.
    if (!a.Land.empty())
        return a.Land;
    return ZonenName(a.Tarifbereich);
}

std::vector<std::string> Felder(const TAnruf& a) {
    const bool bewertet = a.Bewertet();
    // The order must match the header's columns. A call without a price carries its hint in the
    // cost column, and its difference stays empty.
    return {ZeitpunktText(a.Beginn),
            a.Gewaehlt,
            a.Anbieter,
            Zone(a),
            a.Dauer ? std::to_string(*a.Dauer) : "",
            bewertet ? Betrag(a.Kosten) : a.Bewertungshinweis(),
            a.Guenstigste,
            Betrag(a.GuenstigsteKosten),
            bewertet && a.GuenstigsteKosten ? BetragMitKomma(*a.Kosten - *a.GuenstigsteKosten) : "",
            QuellenName(a.Quelle)};
}

} // namespace

std::string BetragMitKomma(std::int64_t mikro) {
    std::string text = MikroText(mikro);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string AnrufeAlsCsv(const std::vector<TAnruf>& anrufe) {
    // Added directly, since its bytes are already UTF-8 and Feld would convert them a second time.
    std::string csv = ByteOrderMark;
    csv += Zeile(std::vector<std::string>(std::begin(Kopf), std::end(Kopf)));
    for (const TAnruf& a : anrufe)
        csv += Zeile(Felder(a));
    return csv;
}

} // namespace brisomat
