/*
 * Turns the text of a check file into test cases and a list of faulty lines. PruefDateiLesen
 * strips comments and blank lines and hands the rest to FallLesen, which splits a line into fields
 * and passes them one by one to small readers that fill the same case. A reader refuses its field
 * by throwing EFormFehler, so the first fault ends that line; it is recorded with its line number
 * and reading goes on with the next line.
 */
#include "checks/check_file.hpp"

#include "checks/call_price.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"

#include <cstdint>
#include <stdexcept>

namespace brisomat {
namespace {

constexpr char Trenner = ';';
constexpr char Kommentar = '#';
constexpr std::size_t FelderPflicht = 6;
constexpr std::size_t FelderMitDatum = 7;
// The values are positions in the split line, so they must keep the order of the fields.
enum TFeld { FeldAnbieter, FeldZone, FeldTag, FeldZeit, FeldDauer, FeldErwartet, FeldDatum };

// A malformed line; the message says what is wrong.
struct EFormFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string OhneRand(const std::string& text) {
    const char* rand = " \t";
    const std::size_t anfang = text.find_first_not_of(rand);
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(rand) - anfang + 1);
}

// The pieces between the separators; a text without one is a single piece.
std::vector<std::string> Teilen(const std::string& text, char trenner) {
    // Starting with one empty piece makes an empty text give one piece, and a;;b give a, an empty
    // piece and b.
    std::vector<std::string> teile{""};
    for (char c : text)
        if (c == trenner)
            teile.emplace_back();
        else
            teile.back() += c;
    return teile;
}

std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> felder = Teilen(zeile, Trenner);
    for (auto& feld : felder)
        feld = OhneRand(feld);
    return felder;
}

bool NurZiffern(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A whole number of at most `stellen` digits, so it cannot overflow.
std::int64_t Zahl(const std::string& text, std::size_t stellen) {
    // The result −1 can mark a refusal because a minus sign is no digit, so no accepted number is
    // negative.
    if (!NurZiffern(text) || text.size() > stellen)
        return -1;
    return std::stoll(text);
}

// The parts of "a:b:c"; fewer or more give nothing.
std::optional<std::vector<std::string>> DreiTeile(const std::string& text) {
    std::vector<std::string> teile = Teilen(text, ':');
    if (teile.size() != 3)
        return std::nullopt;
    return teile;
}

void AnbieterLesen(const std::string& feld, TPruefFall& fall) {
    if (feld.empty())
        throw EFormFehler("no provider");
    fall.Anbieter = feld;
}

// Digits are a zone list item, anything else a country name.
void ZoneLesen(const std::string& feld, TPruefFall& fall) {
    if (feld.empty())
        throw EFormFehler("no zone or country");
    if (!NurZiffern(feld)) {
        fall.Land = feld;
        return;
    }
    // Two digits are allowed, so 08 is read as zone 8, while 008 is refused.
    const std::int64_t bereich = Zahl(feld, 2);
    if (bereich < 0 || bereich >= TarifbereichAnzahl)
        throw EFormFehler("zone '" + feld + "' is not 0 to 8");
    fall.Tarifbereich = static_cast<int>(bereich);
}

void TagLesen(const std::string& feld, TPruefFall& fall) {
    if (feld != "0" && feld != "1" && feld != "2")
        throw EFormFehler("day type '" + feld + "' is not 0, 1 or 2");
    fall.Tag = feld[0] - '0';
}

// H:MM:SS: hours 0 to 23 with one or two digits, minutes and seconds two digits each.
void ZeitLesen(const std::string& feld, TPruefFall& fall) {
    const auto teile = DreiTeile(feld);
    // The hour's length is left to Zahl: 7:05:09 passes, 7:5:09 fails here, and 007:05:09 fails on
    // the digit limit.
    const bool form = teile && (*teile)[1].size() == 2 && (*teile)[2].size() == 2;
    const std::int64_t h = form ? Zahl((*teile)[0], 2) : -1;
    const std::int64_t m = form ? Zahl((*teile)[1], 2) : -1;
    const std::int64_t s = form ? Zahl((*teile)[2], 2) : -1;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        throw EFormFehler("time '" + feld + "' is not H:MM:SS");
    fall.Zeit = feld;
    fall.Stunde = static_cast<int>(h);
    fall.Minute = static_cast<int>(m);
    fall.Sekunde = static_cast<int>(s);
}

// H:M:S, each part a whole number, the sum within a signed 32-bit number of seconds.
void DauerLesen(const std::string& feld, TPruefFall& fall) {
    const auto teile = DreiTeile(feld);
    const auto fehler = [&] { return EFormFehler("duration '" + feld + "' is not H:M:S"); };
    if (!teile)
        throw fehler();
    // Minutes and seconds may exceed 59: 0:90:0 gives 90 * 60 = 5400 seconds.
    const std::int64_t faktoren[] = {3600, 60, 1};
    std::int64_t sekunden = 0;
    for (std::size_t i = 0; i < teile->size(); ++i) {
        // Nine digits keep each part, and so the sum, far inside 64 bits.
        const std::int64_t teil = Zahl((*teile)[i], 9);
        if (teil < 0)
            throw fehler();
        sekunden += teil * faktoren[i];
    }
    // The longest duration accepted is 596523:14:07, which is 2147483647 seconds; one second more
    // would not fit the conversion to int below.
    if (sekunden > INT32_MAX)
        throw EFormFehler("duration '" + feld + "' is longer than " + std::to_string(INT32_MAX) +
                          " seconds");
    fall.Dauer = static_cast<int>(sekunden);
}

// Digits, a point, one to six digits.
void ErwartetLesen(const std::string& feld, TPruefFall& fall) {
    const std::size_t punkt = feld.find('.');
    // Both sides of the first point must be digits, which rules out a sign, .5 and 1.2.3. For 1.25
    // the point is at index 1 and the length is 4, so there are 4 - 1 - 1 = 2 decimals.
    const bool gueltig = punkt != std::string::npos && NurZiffern(feld.substr(0, punkt)) &&
                         NurZiffern(feld.substr(punkt + 1)) &&
                         feld.size() - punkt - 1 <= static_cast<std::size_t>(BetragStellen);
    if (!gueltig)
        throw EFormFehler("expected cost '" + feld + "' is not euro with 1 to 6 decimals");
    fall.Erwartet = feld;
    fall.Stellen = static_cast<int>(feld.size() - punkt - 1);
}

void DatumLesen(const std::string& feld, TPruefFall& fall) {
    TZeitpunkt datum;
    // ZeitpunktLesen is given a date with a time, so midnight is appended; the length test refuses
    // a short form such as 2024-1-5 beforehand.
    if (feld.size() != 10 || !ZeitpunktLesen(feld + " 00:00:00", datum))
        throw EFormFehler("date '" + feld + "' is not YYYY-MM-DD");
    fall.Datum = datum;
}

TPruefFall FallLesen(const std::string& zeile) {
    const std::vector<std::string> felder = Felder(zeile);
    // The count is settled before a field is indexed. A semicolon after the sixth field makes an
    // empty seventh, which DatumLesen then refuses.
    if (felder.size() != FelderPflicht && felder.size() != FelderMitDatum)
        throw EFormFehler("needs 6 or 7 fields separated by ';', not " +
                          std::to_string(felder.size()));
    TPruefFall fall;
    AnbieterLesen(felder[FeldAnbieter], fall);
    ZoneLesen(felder[FeldZone], fall);
    TagLesen(felder[FeldTag], fall);
    ZeitLesen(felder[FeldZeit], fall);
    DauerLesen(felder[FeldDauer], fall);
    ErwartetLesen(felder[FeldErwartet], fall);
    if (felder.size() == FelderMitDatum)
        DatumLesen(felder[FeldDatum], fall);
    // Rejoins the trimmed fields without the expected cost. AnbieterLesen has refused an empty
    // provider, so Text is empty only before the first field and the separators fall between the
    // fields.
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (i != FeldErwartet)
            fall.Text += (fall.Text.empty() ? "" : ";") + felder[i];
    return fall;
}

} // namespace

TPruefDatei PruefDateiLesen(const std::string& text) {
    TPruefDatei datei;
    const std::vector<std::string> zeilen = ZeilenTeilen(text);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        // The mark cuts the line wherever it stands, so no field can contain it; without one, find
        // gives npos and the whole line is kept.
        const std::string inhalt = OhneRand(zeilen[i].substr(0, zeilen[i].find(Kommentar)));
        if (inhalt.empty())
            continue;
        // Counted from 1 over all lines, skipped ones included, so it matches the line's place in
        // the text.
        const int nummer = static_cast<int>(i + 1);
        try {
            TPruefFall fall = FallLesen(inhalt);
            fall.Zeile = nummer;
            datei.Faelle.push_back(std::move(fall));
        } catch (const EFormFehler& e) {
            datei.Fehler.push_back({nummer, e.what()});
        }
    }
    return datei;
}

} // namespace brisomat
