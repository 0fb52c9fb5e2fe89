// The live meter of a call: what it announces while the call runs, second by second from
// the start. Each new charge (the charge points of the cost curve), each change of the
// per-minute price as the cost function's hour stretches fall, a warning a lead time before
// the price rises, and, when asked for, a warning shortly before a long block is charged.
//
// Second t is the moment t seconds after the start: the call is then in its (t + 1)th
// second, which the cost function has already charged, so the cost so far at t is that of a
// call of t + 1 seconds.
#pragma once

#include "curves/cost_curve.hpp"
#include "data/clock.hpp"
#include "data/loader.hpp"
#include "data/model.hpp"
#include "ratetable/rate_table.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace brisomat {

inline constexpr int ZaehlerVorlaufVorgabe = 5;   // minutes before a price rise
inline constexpr int BlockwarnungVorlauf = 10;    // seconds before a long block's charge
inline constexpr int BlockwarnungAbSekunden = 60; // blocks this long or longer
// How far ahead the window prices a call; the meter is priced again from there.
inline constexpr int ZaehlerAbschnittSekunden = VerlaufHoechstSekunden;

struct TZaehlerOptionen {
    bool Warnen = true;
    int Vorlauf = ZaehlerVorlaufVorgabe; // minutes
    bool Blockwarnung = false;
};

// In this order when several fall on the same second.
enum class TZaehlerArt { Gebuehr, Preis, Warnung, Block };

struct TZaehlerEreignis {
    int Sekunde = 0;
    TZaehlerArt Art = TZaehlerArt::Gebuehr;
    std::int64_t Mikro = 0; // the cost so far, in millionths
    std::string Text;       // Windows-1252
};

struct TZaehlerVerlauf {
    std::vector<std::int64_t> JeSekunde; // the cost of a call of 0, 1, 2 … seconds
    std::vector<TZaehlerEreignis> Ereignisse;

    // The cost so far at second t (that of a call of t + 1 seconds).
    std::int64_t KostenBisher(int sekunde) const;
    // Seconds from t to the next charge; −1 when none is known.
    int BisNaechsteGebuehr(int sekunde) const;
};

// The events of a call of `sekunden` seconds (at seconds 0 to `sekunden` − 1) starting at
// `anfrage.Zeit` on the clock's day. A conversion error of the tariff data is passed on.
TZaehlerVerlauf ZaehlerBerechnen(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                 int sekunden, const TZaehlerOptionen& optionen,
                                 const TDatenbestand& daten, const IUhr& uhr);

// The hint beside each row of the network-prefix dialog, for a call starting now; empty
// where the price does not drop soon or the provider's data do not price the call.
std::vector<std::string> PreissenkungHinweise(const std::vector<TTabellenZeile>& zeilen,
                                              int tarifbereich, int land,
                                              const TDatenbestand& daten, const TZeitpunkt& jetzt);

// A call starting now, priced as the window's zone or country choice says: the day type
// follows the date as in real-time mode (Saturday, Sunday and holidays are weekend days).
TVerlaufsAnfrage GespraechsAnfrage(bool internet, int tarifbereich, int land,
                                   const TZeitpunkt& jetzt);
// Whole seconds from `beginn` to `jetzt`; 0 when the clock went back.
int VergangeneSekunden(const TZeitpunkt& beginn, const TZeitpunkt& jetzt);
// The status bar's meter at second t: "Gespräch 0:03:25 · 0,270 € · nächster Takt in 35 s".
std::string ZaehlerAnzeige(const TZaehlerVerlauf& verlauf, int sekunde);

// The event's kind as the command line names it: charge, price, warning, block.
const char* ZaehlerArtName(TZaehlerArt art);

// "0,039 €/min": a per-minute price with three decimals, four when the fourth counts.
std::string MinutenpreisText(double preis);

// Before dialling: "ab 18:00: 0,019 €/min" when a call started now would be charged less
// per minute within the next `minuten` minutes; empty otherwise.
inline constexpr int PreissenkungMinuten = 30;
std::string PreissenkungHinweis(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                const TDatenbestand& daten, const IUhr& uhr,
                                int minuten = PreissenkungMinuten);

} // namespace brisomat
