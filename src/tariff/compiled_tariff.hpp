// The tariff texts read once: every band string, Takt code and fee text of a provider, and
// every line of the country stream, turned into numbers when the data are loaded, so that
// pricing a call reads no text.
//
// A text that is not a number is not an error of the data set: the conversion error it
// raises is kept with the number (`TZahl`) and raised when a cost needs that number, with
// the same message the text reader gives. A provider with a damaged band in one zone still
// prices every other zone.
#pragma once

#include "data/loader.hpp"
#include "data/model.hpp"
#include "data/text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace brisomat {

inline constexpr int StundenProTag = 24;
inline constexpr int SekundenProStunde = 3600;

// The seconds 0 to 3,600 as minutes, s / 60: the very quotients the division gives, so
// that a stretch's cost does not wait for a division.
inline constexpr auto MinutenInDerStunde = [] {
    std::array<double, SekundenProStunde + 1> minuten{};
    for (int s = 0; s <= SekundenProStunde; ++s)
        minuten[static_cast<std::size_t>(s)] = static_cast<double>(s) / 60;
    return minuten;
}();

// Whole seconds as minutes, s / 60.
inline double Minuten(int sekunden) {
    if (static_cast<unsigned>(sekunden) <= static_cast<unsigned>(SekundenProStunde))
        return MinutenInDerStunde[static_cast<std::size_t>(sekunden)];
    return static_cast<double>(sekunden) / 60;
}

// Why a text gave no number: it is read again by the reader that failed, which raises its
// own message, so compiled and text-reading costs fail alike.
struct TLesefehler {
    enum class TArt { Ganzzahl, Dezimalzahl, Takt } Art;
    std::string Text;
    [[noreturn]] void Melden() const;
};

// A number read from a text, or why the text was none.
struct TZahl {
    double Wert = 0;
    std::shared_ptr<const TLesefehler> Fehler;

    bool Gelesen() const { return !Fehler; }
    // The number; EConvertError with the reader's message when the text was none.
    double operator()() const {
        if (Fehler)
            Fehler->Melden();
        return Wert;
    }
};

// One band of a band string: its end hour and its value (0 for an empty value text).
struct TBandstufe {
    TZahl Ende;
    TZahl Wert;
};

// A band string "id#HHhh#value#HHhh#value#…": the value for hour h is that of the first
// band whose end hour is greater than h. The last band read is where the text ran out (or
// an end hour was no number): its end hour fails.
struct TBand {
    // Bit h: hour h raises an error (found by walking the bands).
    std::uint32_t Fehlerstunden = 0;
    // Bit h (1 to 23): hour h does not answer exactly as hour h − 1 does.
    std::uint32_t Wechsel = 0;
    // The answer for each hour 0 to 23, where it is a number.
    std::array<double, StundenProTag> Stunden{};
    std::vector<TBandstufe> Stufen;

    // The value for any hour, as the text reader finds it; fails as it fails.
    double Preis(int stunde) const {
        if (stunde >= 0 && stunde < StundenProTag && !((Fehlerstunden >> stunde) & 1U))
            return Stunden[static_cast<std::size_t>(stunde)];
        return Gehen(stunde);
    }
    double Gehen(int stunde) const;
};

// A Takt code "F#N" and the numbers the cost rules read from it.
struct TTakt {
    TZahl F; // both as decimal numbers: "0#0.12" gives the unit price as N
    TZahl N;
    TZahl Block; // N rounded to a whole block length; fails beyond the integer range
    TZahl FGanz; // the whole numbers before and after "#", for the stretches of a call
    TZahl NGanz;
    std::string Text; // named in the messages of the time-unit and block rules
    // Every number above was read: the stretches of a call are charged without looking
    // for errors.
    bool Lesbar = false;
};

// The Takt code's numbers as bits, for the ones a cost reads.
inline constexpr std::uint8_t ZahlF = 1;
inline constexpr std::uint8_t ZahlN = 2;
inline constexpr std::uint8_t ZahlBlock = 4;
inline constexpr std::uint8_t ZahlFGanz = 8;
inline constexpr std::uint8_t ZahlNGanz = 16;

// How the stretches of a call are charged on a line.
enum class TStreckenart : std::uint8_t {
    Dezimal, // from F, N and the block length as decimal numbers
    // A block code whose numbers were read and whose F is FGanz, a whole number of seconds
    // from 1 to 3,600: its stretches are charged in whole seconds.
    Sekunden,
    // The same, and N is the block length and divides the hour: every stretch of a
    // domestic call, cut on the N grid, lies on the block grid already.
    SekundenImRaster,
};

// The numbers of a tariff line a cost reads first, in one cache line at the line's start:
// the fees (NaN where the text was no number) and the Takt code's numbers (each marked when
// its text was read).
struct TZeilenkern {
    // The fee of a domestic call: [0] when Tag is 0, [1] for any other day type.
    std::array<double, 2> EntgeltInland{};
    // The fee of the hourly cost: [0] when Tag is even, [1] when odd.
    std::array<double, 2> EntgeltStunde{};
    double F = 0;
    double N = 0;
    // The grid a stretch is raised to: the block length where N is not 1, else 0 (none).
    int Raster = 0;
    int FGanz = 0;
    int NGanz = 0;
    std::uint8_t Taktzahlen = 0; // the Takt code's numbers read, as bits
    // The Takt code's place among the codes with texts (TaktTextNummer), for the rate table.
    std::int8_t Taktnummer = KeinTaktText;
    TStreckenart Strecken = TStreckenart::Dezimal;
    // Set on a compiled line only: every number a call reads was read (N as a whole number
    // aside) and every hour of its bands has its price, so a call needs no look at what is
    // missing.
    bool Lueckenlos = false;

    bool Gelesen(std::uint8_t zahlen) const { return (Taktzahlen & zahlen) == zahlen; }
    bool Sekundentakt() const { return Strecken != TStreckenart::Dezimal; }
    // Every number of the Takt code was read.
    bool Lesbar() const { return Gelesen(ZahlF | ZahlN | ZahlBlock | ZahlFGanz | ZahlNGanz); }
    // What charging a stretch reads: F and N, and the block length where N is not 1.
    std::uint8_t Blockzahlen() const { return ZahlF | ZahlN | (F != 0 && N != 1 ? ZahlBlock : 0); }
};
static_assert(sizeof(TZeilenkern) <= 64, "a compiled line's first cache line");

// One tariff line as numbers, as read from its texts: what a cost needs when the compiled
// line cannot answer, and what records without compiled numbers are priced from.
struct TZeilenwerte {
    TZeilenkern Kern;
    TTakt Takt;
    // The fee of a domestic call: [0] when Tag is 0, [1] for any other day type.
    std::array<TZahl, 2> EntgeltInland;
    // The fee of the hourly cost: [0] when Tag is even, [1] when odd.
    std::array<TZahl, 2> EntgeltStunde;
    bool MitSonntag = false; // the Sunday band string is not empty
    TBand Werktag;
    TBand Wochenende;
    TBand Sonntag;
};

// The prices one compiled line keeps: a place in them is one byte of each hour.
inline constexpr std::size_t PreiseJeZeile = 8;

// A band string of a compiled line, hour by hour: each hour's price as its place in the
// line's prices.
struct TStundenband {
    // Bit h: hour h is answered by reading the text again, because the text fails there
    // or because its price found no place.
    std::uint32_t Textstunden = 0;
    // Bit h (1 to 23): hour h does not answer exactly as hour h − 1 does.
    std::uint32_t Wechsel = 0;
    std::array<std::uint8_t, StundenProTag> Platz{};
};

// The day types of a compiled line's bands.
inline constexpr std::size_t BandWerktag = 0;
inline constexpr std::size_t BandWochenende = 1;
inline constexpr std::size_t BandSonntag = 2; // the weekend's band when the line has none

// One tariff line as the costs read it, in a few cache lines, so that a loop over many
// providers finds each one's numbers at hand. Whatever it cannot answer (a text that is no
// number, an hour outside the day, more prices than it keeps) the cost reads from the
// record's texts again, where the same error is raised.
// Each part starts a cache line: the numbers, the prices, the bands.
struct alignas(64) TZeilenzahlen {
    TZeilenkern Kern;
    alignas(64) std::array<double, PreiseJeZeile> Preise{}; // each bit pattern once
    alignas(64) std::array<TStundenband, 3> Baender;

    // The price of an hour of a band; NaN when the text must answer it.
    double Preis(const TStundenband& band, int stunde) const {
        if (stunde >= 0 && stunde < StundenProTag && !((band.Textstunden >> stunde) & 1U))
            return Preise[band.Platz[static_cast<std::size_t>(stunde)]];
        return std::numeric_limits<double>::quiet_NaN();
    }
};

// A provider's tariff lines compiled, by Tarifindex, and its AuslandTakt as loaded. The
// lines lie in one block with the rest, so that a provider's numbers are one allocation;
// lines beyond a fixed-network provider's count are priced from their texts. The record's
// lines carry them (`TTarifliste::Tarifwerte`) and drop them when they change.
struct TTarifwerte {
    std::array<TZeilenzahlen, TarifzeilenFestnetz> Zeilen;
    TTakt AuslandTakt;

    // Line `index` compiled, for the record with `anzahl` lines they were compiled from;
    // none when the line was not compiled.
    const TZeilenzahlen* Zeile(std::size_t anzahl, int index) const {
        // A negative index turns into one beyond every count.
        if (static_cast<std::size_t>(index) >= std::min(anzahl, Zeilen.size()))
            return nullptr;
        return &Zeilen[static_cast<std::size_t>(index)];
    }
};

// Tariff line `index` of the record compiled, when the record carries numbers for its
// lines and has that line.
inline const TZeilenzahlen* Zeilenzahlen(const TAnbieterDaten& rec, int index) {
    const TTarifwerte* werte = rec.Tarife.Tarifwerte();
    return werte ? werte->Zeile(rec.Tarife.size(), index) : nullptr;
}

// The place of tariff line `index`'s Takt code among the codes with texts (TaktTextNummer),
// from the compiled line where there is one.
inline int Taktnummer(const TAnbieterDaten& rec, int index) {
    if (const TZeilenzahlen* zeile = Zeilenzahlen(rec, index))
        return zeile->Kern.Taktnummer;
    return TaktTextNummer(rec.Tarife.at(static_cast<std::size_t>(index)).Takt);
}

// The record's AuslandTakt compiled, while the record holds the text it was read from: the
// foreign cost leaves a country's own Takt code in its copy of the record, whose lines
// still carry the numbers of the provider's.
inline const TTakt* AuslandTaktzahlen(const TAnbieterDaten& rec) {
    const TTarifwerte* werte = rec.Tarife.Tarifwerte();
    return werte && werte->AuslandTakt.Text == rec.AuslandTakt ? &werte->AuslandTakt : nullptr;
}

// One line of the country stream as the foreign cost reads it.
// The key of a line: the text before the first "#".
struct TKennung {
    bool Ende = false; // "00": the search for the provider's line stops
    bool Lang = false; // longer than two characters: the next country's line
    TZahl Nummer;      // the key as a whole number, the provider number
};

struct TLandeszeile {
    TKennung Kennung;
    // The line with "#" appended as a band string; a line with "/" carries a Takt code
    // after it, which is cut off before the band string is read.
    TBand Band;
    bool MitTakt = false;
    TTakt Takt;
};

// Where the search for a provider's own line in a country's lines ends: the provider
// numbers of the lines that follow the country line, in stream order, up to the first line
// that ends the search (the next country's line, "00", the stream's last line) or whose key
// is no number (`Abbruch` then fails).
struct TLandsuche {
    std::int64_t Anfang = 0; // the line after the country line
    bool Vorhanden = false;  // that line exists
    std::vector<std::int64_t> Nummern;
    TZahl Abbruch;
};

struct TLaenderwerte {
    std::vector<TLandeszeile> Zeilen;
    std::vector<TLandsuche> Suchen; // by country, as in `TAusland::Laender`
};

// Readers of single texts; a text that is not a number gives a failing number.
TBand BandLesen(const std::string& band);
TTakt TaktLesen(const std::string& takt);
// Tariff line `index` of the record read from its texts; the second form reuses the room
// of `zeile`.
TZeilenwerte ZeileUebersetzen(const TAnbieterDaten& rec, std::size_t index);
void ZeileUebersetzen(const TAnbieterDaten& rec, std::size_t index, TZeilenwerte& zeile);
// The compiled form of a line read from its texts.
TZeilenzahlen ZeileVerdichten(const TZeilenwerte& zeile);
TKennung KennungLesen(const std::string& zeile);
TLandeszeile LandeszeileUebersetzen(const std::string& zeile);
TLandsuche LandsucheUebersetzen(const TAusland& ausland, const TLand& land);

// The provider's tariff lines and AuslandTakt as numbers, for its lines to carry
// (`TTarifliste::TarifwerteSetzen`). Whoever changes `Tarife` afterwards compiles the
// record again.
std::shared_ptr<const TTarifwerte> TarifeUebersetzen(const TAnbieterDaten& rec);
std::shared_ptr<const TLaenderwerte> LaenderUebersetzen(const TAusland& ausland);

// Every provider of both lists and the country table, after loading: the cost functions
// then read numbers only. Records and tables without them are read from their texts.
void DatenbestandUebersetzen(TDatenbestand& daten);

} // namespace brisomat
