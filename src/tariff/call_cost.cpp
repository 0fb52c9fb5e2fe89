#include "tariff/call_cost.hpp"
#include "tariff/tariff_fields.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "tariff/compiled_tariff.hpp"
#include "tariff/tariff_texts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace brisomat {
namespace {

constexpr std::uint32_t AlleStunden = (1U << StundenProTag) - 1;

// The zone default blocks of the country stream, in this order.
constexpr std::array<std::string_view, 6> Weltzonen{"Euro 1", "Euro 2", "Welt 1",
                                                    "Welt 2", "Welt 3", "Welt 4"};

[[noreturn]] void FehltMelden(const char* was, std::int64_t index) {
    throw EConvertError(std::string(was) + " " + std::to_string(index) + " does not exist");
}

template <class Liste>
const auto& Eintrag(const Liste& liste, std::int64_t index, const char* was) {
    if (index < 0 || index >= static_cast<std::int64_t>(liste.size())) [[unlikely]]
        FehltMelden(was, index);
    return liste[static_cast<std::size_t>(index)];
}

const TTarife& Tarifzeile(const TAnbieterDaten& rec, int index) {
    return Eintrag(rec.Tarife, index, "Tariff line");
}

const std::string& Landeszeile(const TAusland& ausland, std::int64_t index) {
    return Eintrag(ausland.Zeilen, index, "Line");
}

// Numbers read for one call from a table that carries none; held on the heap, so that
// the compiled path keeps a small frame.
template <class T> using TGelesen = std::unique_ptr<const T>;

// Tariff line `index` read from its texts.
TZeilenwerte Zeilenwerte(const TAnbieterDaten& rec, int index) {
    Tarifzeile(rec, index);
    return ZeileUebersetzen(rec, static_cast<std::size_t>(index));
}

// What a compiled line answers where the texts must be read: the cost is then computed
// from the texts, which give the same amount or raise the same error.
constexpr double AusDenTexten = std::numeric_limits<double>::quiet_NaN();

[[noreturn]] void SekundenMelden(std::int64_t sekunden) {
    throw EConvertError(std::to_string(sekunden) + " seconds are out of range");
}

// AufVielfaches for the seconds of a call; a result beyond the integer range is no call.
// A step of 1 or less leaves the seconds as they are, without dividing.
inline int AufTakt(std::int64_t sekunden, int schritt) {
    const std::int64_t grenze = std::numeric_limits<int>::max() - std::max(schritt, 0);
    if (sekunden > grenze || sekunden < std::numeric_limits<int>::min()) [[unlikely]]
        SekundenMelden(sekunden);
    const int wert = static_cast<int>(sekunden);
    if (schritt <= 1)
        return wert;
    const int ueber = wert % schritt;
    return ueber != 0 ? wert + (schritt - ueber) : wert;
}

// Started units of a time-unit tariff: whole units plus one for a begun unit.
double GestarteteEinheiten(int sekunden, double einheit) {
    const double q = sekunden / einheit;
    const double ganze = std::trunc(q);
    return q == ganze ? ganze : ganze + 1;
}

// Block tariff: the seconds raised to a multiple of N (the block length), then to the
// first block F as the least charge; s / 60 × price in this order.
inline double Blockkosten(int sekunden, double f, double n, int block, double preis) {
    double s = sekunden;
    if (n != 1)
        s = AufTakt(sekunden, block);
    if (f != 1 && s != 0 && f > s)
        s = f;
    return s / 60 * preis;
}

// The same for a first block of whole seconds, on a grid of whole seconds (0: none). The
// first block is the least charge unless it is 1, and no seconds stay none.
inline double Blockkosten(int sekunden, int f, int raster, double preis) {
    const int s = raster != 0 ? AufTakt(sekunden, raster) : sekunden;
    const int mindestens = f != 1 ? f : std::numeric_limits<int>::min();
    return Minuten(s != 0 ? std::max(s, mindestens) : 0) * preis;
}

// The block length is read only when N is not 1.
inline double Blockkosten(int sekunden, double f, double n, const TZahl& block, double preis) {
    return Blockkosten(sekunden, f, n, n != 1 ? static_cast<int>(block()) : 0, preis);
}

// The first block of a call charged alone, as under the Takt code "F#F".
double ErsterBlock(int f, double preis) {
    if (f == 0)
        return 0; // a time-unit code: no seconds, no units
    // F seconds on the F grid are F seconds, at least the first block; as with any
    // rounding up to the grid, F beyond half the integer range is no call.
    if (f > 1 && f > std::numeric_limits<int>::max() - f) [[unlikely]]
        SekundenMelden(f);
    return Minuten(f) * preis;
}

// Which band string prices an hour: working days, else the Sunday table when the Sunday
// flag is set and the line has one, else the weekend table. Every price is an answer: a
// band that fails raises its error.
struct TTagesTabelle {
    const TBand* WerktagBand;
    const TBand* SonstBand; // the Sunday or the weekend table, by the Sunday flag
    const TBand* Band;      // the table of the call's current day

    TTagesTabelle(const TBand& werktag, const TBand& wochenende, const TBand* sonntag,
                  bool istWerktag, bool istSonntag)
        : WerktagBand(&werktag), SonstBand(istSonntag && sonntag ? sonntag : &wochenende),
          Band(istWerktag ? WerktagBand : SonstBand) {}

    double Preis(int stunde) const { return Band->Preis(stunde); }
    void Werktag(bool werktag) { Band = werktag ? WerktagBand : SonstBand; }
};

// The same rule on a compiled line without gaps, where every hour of the day has its
// price.
struct TZeilenTabelle {
    const TZeilenzahlen* Zeile;
    const TStundenband* SonstBand;
    const TStundenband* Band;

    TZeilenTabelle(const TZeilenzahlen& zeile, bool istWerktag, bool istSonntag)
        : Zeile(&zeile), SonstBand(&zeile.Baender[istSonntag ? BandSonntag : BandWochenende]),
          Band(istWerktag ? &zeile.Baender[BandWerktag] : SonstBand) {}

    double Preis(int stunde) const {
        return Zeile->Preise[Band->Platz[static_cast<std::size_t>(stunde)]];
    }
    void Werktag(bool werktag) { Band = werktag ? &Zeile->Baender[BandWerktag] : SonstBand; }
};

// Today's weekday, read from the clock when a rule first asks for it: only the Sunday
// table and a call past midnight do.
class TWochentag {
public:
    explicit TWochentag(const IUhr& uhr) : Uhr(uhr) {}
    int operator()() const {
        if (Tag < 0)
            Tag = Uhr.Jetzt().Wochentag();
        return Tag;
    }

private:
    const IUhr& Uhr;
    mutable int Tag = -1;
};

// A time text in its plain form "H:MM:SS" or "HH:MM:SS": its hour and the seconds to the
// end of that hour, as StundeAusZeit and RestSekunden read them. Any other text is left
// to those readers, which raise their errors when the call reaches them.
struct TUhrzeit {
    bool Einfach = false;
    int Stunde = 0;
    int Rest = 0;
};

inline TUhrzeit UhrzeitLesen(const std::string& zeit) {
    const std::size_t laenge = zeit.size();
    if (laenge != 7 && laenge != 8)
        return {};
    // The text as eight bytes "HH:MM:SS", a one-digit hour with "0" before it; the first
    // character in the lowest byte. Read in parts that each lie within the first or the last
    // four characters: a short text is mostly written as those two, and a read across both
    // would wait until a text just written is all in place.
    const char* zeichen = zeit.data();
    const auto teil = [zeichen](std::size_t von, auto breite) {
        std::memcpy(&breite, zeichen + von, sizeof breite);
        return std::uint64_t{breite};
    };
    const std::uint64_t kopf = teil(0, std::uint16_t{});
    const std::uint64_t schwanz = teil(laenge - 4, std::uint32_t{}) << 32;
    const std::uint64_t text = laenge == 8
                                   ? kopf | teil(2, std::uint16_t{}) << 16 | schwanz
                                   : '0' | kopf << 8 | teil(2, std::uint8_t{}) << 24 | schwanz;
    // Against "00:00:00" each digit leaves its value 0 to 9 and each colon 0. A byte beyond
    // that sets its top bit, or sets it when 118 (a digit's place) or 127 (a colon's) is
    // added; no byte below 128 carries into the next.
    constexpr std::uint64_t Muster = 0x30303A30303A3030;
    constexpr std::uint64_t Grenzen = 0x76767F76767F7676;
    constexpr std::uint64_t Oben = 0x8080808080808080;
    const std::uint64_t werte = text ^ Muster;
    if (((werte | (werte + Grenzen)) & Oben) != 0)
        return {};
    // Each byte times ten plus the next: hours, minutes and seconds in bytes 0, 3 and 6.
    const std::uint64_t paare = werte * 10 + (werte >> 8);
    const auto paar = [&](int i) { return static_cast<int>((paare >> (8 * i)) & 0xFF); };
    const int rest = SekundenProStunde - paar(6) - 60 * paar(3);
    if (rest < 1)
        return {}; // beyond the hour: RestSekunden says so
    return {true, paar(0), rest};
}

// The Takt code with its whole numbers F and N as the stretches are charged.
struct TGanzTakt {
    const TTakt* Takt; // none on a compiled line, whose numbers were all read
    int F = 0;
    int N = 0;
    const TZeilenkern* Kern = nullptr; // the line's numbers, when all of them were read

    double Erster(double preis) const { return ErsterBlock(F, preis); }
    double Strecke(int sekunden, double preis) const;
};

// A compiled code whose stretches are charged in whole seconds (`Sekundentakt`): the
// stretches read nothing but its first block and its grid.
struct TSekundenTakt {
    int F;
    int N;
    int Raster;

    // F is 1 to 3,600 seconds on such a line: within the table, and far from the integer
    // range's end.
    double Erster(double preis) const {
        return MinutenInDerStunde[static_cast<std::size_t>(F)] * preis;
    }
    double Strecke(int sekunden, double preis) const {
        return Blockkosten(sekunden, F, Raster, preis);
    }
};

bool IstZeittakt(std::string_view netzvorwahl) {
    return netzvorwahl == std::string_view(NetzvorwahlZeittakt);
}

TGanzTakt TaktInland(const TZeilenwerte& zeile, std::string_view netzvorwahl) {
    // The time-unit provider's N is never read: its code may be "0#0.12".
    const TZeilenkern& kern = zeile.Kern;
    if (kern.Lesbar())
        return {&zeile.Takt, kern.FGanz, IstZeittakt(netzvorwahl) ? 0 : kern.NGanz, &kern};
    const TTakt& takt = zeile.Takt;
    const int f = static_cast<int>(takt.FGanz());
    const int n = IstZeittakt(netzvorwahl) ? 0 : static_cast<int>(takt.NGanz());
    return {&takt, f, n};
}

TGanzTakt TaktAusland(const TTakt& takt) {
    const int f = static_cast<int>(takt.FGanz());
    return {&takt, f, static_cast<int>(takt.NGanz())};
}

// The next hour; after 23 comes 0, and from then on the working-day table applies when
// today is Sunday to Thursday (tomorrow a working day). The Sunday flag stays.
template <class Tabelle> int NaechsteStunde(int stunde, Tabelle& tabelle, const TWochentag& heute) {
    ++stunde;
    if (stunde == StundenProTag) {
        stunde = 0;
        const int wochentag = heute();
        tabelle.Werktag(wochentag >= WochentagSonntag && wochentag <= WochentagDonnerstag);
    }
    return stunde;
}

// One stretch under the Takt code; a code whose numbers were all read is charged without
// looking for errors. A time-unit code with a unit length of 0 is left to the text, which
// names it in its error.
[[gnu::always_inline]] inline double TGanzTakt::Strecke(int sekunden, double preis) const {
    if (const TZeilenkern* kern = Kern) {
        if (kern->Sekundentakt())
            return Blockkosten(sekunden, kern->FGanz, kern->Raster, preis);
        if (kern->F != 0)
            return Blockkosten(sekunden, kern->F, kern->N, kern->Raster, preis);
        if (sekunden == 0)
            return 0;
        if (preis != 0)
            return kern->N * GestarteteEinheiten(sekunden, preis);
    }
    if (!Takt)
        return AusDenTexten;
    const TTakt& t = *Takt;
    if (t.Lesbar && t.F.Wert != 0)
        return Blockkosten(sekunden, t.F.Wert, t.N.Wert, t.Block, preis);
    return TaktKosten(sekunden, t, preis);
}

// Charges a call from hour `stunde` onwards, adding to the running cost; `bisStundenende`
// gives the seconds from its start to the end of that hour and is asked once the first
// block is charged. The first block goes alone when F ≠ N. Then the stretches end where
// the hours end, on the N grid; every later hour is charged as two stretches, 3600 − T and
// T seconds, each rounded to N and to the first block on its own.
// On a compiled line a stretch of a time-unit code without unit length gives
// `AusDenTexten`; nothing after that stretch can raise an error.
template <class Tabelle, class Takt, class Rest>
double Abrechnen(double kosten, int stunde, const Rest& bisStundenende, int dauer, const Takt& takt,
                 Tabelle& tabelle, const TWochentag& heute) {
    std::int64_t ohneErstenBlock = dauer;
    if (takt.F != takt.N) {
        kosten += takt.Erster(tabelle.Preis(stunde));
        ohneErstenBlock = std::max<std::int64_t>(dauer, takt.F) - takt.F;
    }
    int rest = AufTakt(ohneErstenBlock, takt.N);
    int strecke = AufTakt(bisStundenende(), takt.N);
    while (rest > 0) {
        if (rest < strecke)
            strecke = rest;
        kosten += takt.Strecke(strecke, tabelle.Preis(stunde));
        rest -= strecke;
        if (rest <= 0)
            break;
        stunde = NaechsteStunde(stunde, tabelle, heute);
        const int zweite = rest > SekundenProStunde ? SekundenProStunde - strecke : rest;
        kosten += takt.Strecke(zweite, tabelle.Preis(stunde));
        rest -= zweite;
    }
    return kosten;
}

// The same from a time text; a text other than the plain form is read as StundeAusZeit
// and RestSekunden read it, which raise their errors when the call reaches them.
template <class Tabelle, class Takt>
double Abrechnen(double kosten, const std::string& zeit, int dauer, const Takt& takt,
                 Tabelle& tabelle, const TWochentag& heute) {
    const TUhrzeit uhrzeit = UhrzeitLesen(zeit);
    const int stunde = uhrzeit.Einfach ? uhrzeit.Stunde : StundeAusZeit(zeit);
    const auto bisStundenende = [&] { return uhrzeit.Einfach ? uhrzeit.Rest : RestSekunden(zeit); };
    return Abrechnen(kosten, stunde, bisStundenende, dauer, takt, tabelle, heute);
}

// The line of the zone default for the provider: block z of the stream's first lines, one
// line per fixed-network provider in provider-number order.
std::int64_t ZonenZeile(const std::string& zone, const TAnbieterDaten& rec, const TAusland& ausland,
                        int festnetzAnzahl) {
    const auto it = std::find(Weltzonen.begin(), Weltzonen.end(), zone);
    if (it == Weltzonen.end())
        throw EConvertError("'" + zone + "' is not a valid zone");
    const std::int64_t zonennummer = it - Weltzonen.begin();
    // A provider number beyond any stream length has no zone default line.
    if (rec.Nummer < std::numeric_limits<int>::min() ||
        rec.Nummer > std::numeric_limits<int>::max())
        throw EConvertError("Provider number " + std::to_string(rec.Nummer) +
                            " has no zone default line");
    const std::int64_t zeile = zonennummer * festnetzAnzahl + rec.Nummer - 1;
    Landeszeile(ausland, zeile);
    return zeile;
}

// The provider's line for a country: its line among the lines that follow the country
// line, in ascending provider number; without one, the zone default. The lines end at the
// next country line, also right after the country's own line.
std::int64_t Landestarif(const TLandsuche& suche, const TAnbieterDaten& rec,
                         const TAusland& ausland, std::int64_t zonenzeile) {
    if (!suche.Vorhanden)
        Landeszeile(ausland, suche.Anfang); // raises: the country line is the last one
    for (std::size_t k = 0; k < suche.Nummern.size(); ++k)
        if (suche.Nummern[k] >= rec.Nummer)
            return suche.Nummern[k] == rec.Nummer ? suche.Anfang + static_cast<std::int64_t>(k)
                                                  : zonenzeile;
    suche.Abbruch();
    return zonenzeile;
}

// The country table's compiled numbers, when it carries them for its lines and countries.
const TLaenderwerte* Uebersetzt(const TAusland& ausland) {
    const TLaenderwerte* werte = ausland.Werte.get();
    return werte && werte->Zeilen.size() == ausland.Zeilen.size() &&
                   werte->Suchen.size() == ausland.Laender.size()
               ? werte
               : nullptr;
}

// Whether a call from a full hour ends within that hour: the first block and the seconds
// after it, raised to the N grid, fit into the hour's 3600 seconds on that grid.
bool InDerStunde(int dauer, const TTakt& takt) {
    const auto auf = [](std::int64_t wert, std::int64_t schritt) {
        return schritt > 1 && wert % schritt != 0 ? wert + (schritt - wert % schritt) : wert;
    };
    const auto f = static_cast<std::int64_t>(takt.FGanz.Wert);
    const auto n = static_cast<std::int64_t>(takt.NGanz.Wert);
    const std::int64_t ohneErstenBlock = f != n ? std::max<std::int64_t>(dauer, f) - f : dauer;
    return auf(ohneErstenBlock, n) <= auf(SekundenProStunde, n);
}

// A price like 1e308 times a duration is no amount: it would show as 0 and rank cheapest.
[[noreturn]] void UnendlichMelden() {
    throw EConvertError("The cost is not a finite number");
}

inline double Endlich(double kosten) {
    if (!std::isfinite(kosten)) [[unlikely]]
        UnendlichMelden();
    return kosten;
}

} // namespace

double TaktKosten(int sekunden, const TTakt& takt, double preis) {
    const double f = takt.F();
    const double n = takt.N();
    if (f != 0)
        return Blockkosten(sekunden, f, n, takt.Block, preis);
    // Time-unit tariff: the price is the unit length, N the price of one started unit.
    if (sekunden == 0)
        return 0;
    if (preis == 0)
        throw EConvertError("'" + takt.Text + "' has a unit length of 0");
    return n * GestarteteEinheiten(sekunden, preis);
}

double TaktKosten(int sekunden, const std::string& takt, double preis) {
    return TaktKosten(sekunden, TaktLesen(takt), preis);
}

namespace {

// The band strings of a domestic call's day type, the Sunday table on a Sunday.
TTagesTabelle InlandTabelle(const TZeilenwerte& zeile, const TParameter& par,
                            const TWochentag& heute) {
    return {zeile.Werktag, zeile.Wochenende, zeile.MitSonntag ? &zeile.Sonntag : nullptr,
            par.Tag == TagWerktag, par.Tag == TagSonntag && heute() == WochentagSonntag};
}

// A domestic call on a compiled line without gaps, from a time text in its plain form
// within the day. Today's weekday is its own: a call that the texts must answer reads the
// clock again, for that answer alone.
template <class Takt>
double InlandKompiliert(const TUhrzeit& uhrzeit, const TParameter& par, const TZeilenzahlen& zeile,
                        const Takt& takt, const IUhr& uhr) {
    const TWochentag heute(uhr);
    TZeilenTabelle tabelle(zeile, par.Tag == TagWerktag,
                           par.Tag == TagSonntag && heute() == WochentagSonntag);
    const double entgelt = zeile.Kern.EntgeltInland[par.Tag == TagWerktag ? 0 : 1];
    const auto bisStundenende = [&] { return uhrzeit.Rest; };
    return Abrechnen(entgelt, uhrzeit.Stunde, bisStundenende, par.Dauer, takt, tabelle, heute);
}

// The same from the line's texts, which raise what they raise. Kept apart, so that the
// compiled path keeps a small frame.
[[gnu::noinline]] double InlandGelesen(const std::string& zeit, const TParameter& par,
                                       const TAnbieterDaten& rec, const IUhr& uhr) {
    const TWochentag heute(uhr);
    const TZeilenwerte zeile = Zeilenwerte(rec, par.Tarifindex);
    TTagesTabelle tabelle = InlandTabelle(zeile, par, heute);
    const std::size_t tagesart = par.Tag == TagWerktag ? 0 : 1;
    const double entgelt = std::isnan(zeile.Kern.EntgeltInland[tagesart])
                               ? zeile.EntgeltInland[tagesart]()
                               : zeile.Kern.EntgeltInland[tagesart];
    const TGanzTakt takt = TaktInland(zeile, rec.Netzvorwahl.view());
    return Abrechnen(entgelt, zeit, par.Dauer, takt, tabelle, heute);
}

} // namespace

double KostenInland(const std::string& zeit, const TParameter& par, const TAnbieterDaten& rec,
                    const IUhr& uhr) {
    const TZeilenzahlen* zeile = Zeilenzahlen(rec, par.Tarifindex);
    if (zeile && zeile->Kern.Lueckenlos) {
        // The texts answer a time text in another form or beyond the day, and N where it
        // was no whole number; they raise the errors.
        const TUhrzeit uhrzeit = UhrzeitLesen(zeit);
        const TZeilenkern& kern = zeile->Kern;
        const bool zeittakt = IstZeittakt(rec.Netzvorwahl.view());
        if (uhrzeit.Einfach && uhrzeit.Stunde < StundenProTag &&
            (zeittakt || kern.Gelesen(ZahlNGanz))) {
            const int n = zeittakt ? 0 : kern.NGanz;
            if (kern.Sekundentakt()) {
                // Charged in whole seconds, the call leaves nothing to the texts. Stretches
                // that lie on the grid need no rounding to it.
                const bool imRaster = kern.Strecken == TStreckenart::SekundenImRaster && !zeittakt;
                const TSekundenTakt takt{kern.FGanz, n, imRaster ? 0 : kern.Raster};
                return Endlich(InlandKompiliert(uhrzeit, par, *zeile, takt, uhr));
            }
            const double kosten = InlandKompiliert(uhrzeit, par, *zeile,
                                                   TGanzTakt{nullptr, kern.FGanz, n, &kern}, uhr);
            if (!std::isnan(kosten))
                return Endlich(kosten);
        }
    }
    return Endlich(InlandGelesen(zeit, par, rec, uhr));
}

std::string ZonenTarif(const std::string& zone, const TAnbieterDaten& rec, const TAusland& ausland,
                       int festnetzAnzahl) {
    return Landeszeile(ausland, ZonenZeile(zone, rec, ausland, festnetzAnzahl)) + "#";
}

TAnbieterDaten AuslandKopie(const TAnbieterDaten& rec) {
    TAnbieterDaten kopie;
    kopie.Nummer = rec.Nummer;
    kopie.Name = rec.Name;
    kopie.Netzvorwahl = rec.Netzvorwahl;
    kopie.AuslandTakt = rec.AuslandTakt;
    kopie.Tarife = rec.Tarife; // shared, for the numbers they carry
    return kopie;
}

namespace {

// The country line's band and the Takt code that price a call to `par.Land`; numbers read
// now for a table that carries none are held here.
struct TAuslandsTarif {
    const TBand* Band = nullptr;
    const TTakt* Takt = nullptr;
    TGelesen<TLandeszeile> Zeile;
    TGelesen<TTakt> EigenerTakt;
};

TAuslandsTarif AuslandsTarif(TAnbieterDaten& rec, const TParameter& par, const TAusland& ausland,
                             int festnetzAnzahl) {
    const TLand& land = Eintrag(ausland.Laender, par.Land, "Country");
    const TLaenderwerte* werte = Uebersetzt(ausland);
    const std::int64_t zonenzeile = ZonenZeile(land.Zone, rec, ausland, festnetzAnzahl);
    TGelesen<TLandsuche> suche;
    if (!werte)
        suche = std::make_unique<const TLandsuche>(LandsucheUebersetzen(ausland, land));
    const auto i = static_cast<std::size_t>(
        Landestarif(werte ? werte->Suchen[static_cast<std::size_t>(par.Land)] : *suche, rec,
                    ausland, zonenzeile));
    TAuslandsTarif tarif;
    if (!werte)
        tarif.Zeile =
            std::make_unique<const TLandeszeile>(LandeszeileUebersetzen(ausland.Zeilen[i]));
    const TLandeszeile& zeile = werte ? werte->Zeilen[i] : *tarif.Zeile;
    tarif.Band = &zeile.Band;
    // The country's own Takt code becomes the provider's AuslandTakt; without one the
    // provider's AuslandTakt applies.
    tarif.Takt = &zeile.Takt;
    if (zeile.MitTakt) {
        rec.AuslandTakt = zeile.Takt.Text;
    } else if (const TTakt* kompiliert = AuslandTaktzahlen(rec)) {
        tarif.Takt = kompiliert;
    } else {
        tarif.EigenerTakt = std::make_unique<const TTakt>(TaktLesen(rec.AuslandTakt));
        tarif.Takt = tarif.EigenerTakt.get();
    }
    return tarif;
}

// A minute's price of an hour: a block tariff's price as it is; a time-unit tariff's
// price is the unit length in seconds, N the price of one unit.
double Minutenpreis(const TTakt& takt, double preis) {
    if (takt.F() != 0)
        return preis;
    return preis > 0 ? takt.N() * 60 / preis : 0;
}

// The prices of `stunden` hours from the start hour on, as Abrechnen moves from hour to
// hour, and the stretches it cuts before the first change of hour.
TPreisplan Planen(const std::string& zeit, int stunden, const TGanzTakt& takt,
                  TTagesTabelle& tabelle, const TWochentag& heute) {
    TPreisplan plan;
    plan.ErsterBlock = takt.F != takt.N ? takt.F : 0;
    plan.ErsteStrecke = AufTakt(RestSekunden(zeit), takt.N);
    int stunde = StundeAusZeit(zeit);
    plan.Anfangsstunde = stunde;
    for (int k = 0; k < stunden; ++k) {
        if (k > 0)
            stunde = NaechsteStunde(stunde, tabelle, heute);
        plan.Minutenpreise.push_back(Minutenpreis(*takt.Takt, tabelle.Preis(stunde)));
    }
    return plan;
}

} // namespace

double KostenAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                     const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr) {
    const TAuslandsTarif tarif = AuslandsTarif(rec, par, ausland, festnetzAnzahl);
    // One band string for every day: the day type plays no part, and no fee.
    TTagesTabelle tabelle{*tarif.Band, *tarif.Band, nullptr, true, false};
    const TGanzTakt ganz = TaktAusland(*tarif.Takt);
    const TWochentag heute(uhr);
    return Endlich(Abrechnen(0, zeit, par.Dauer, ganz, tabelle, heute));
}

TPreisplan PreisplanInland(const std::string& zeit, const TParameter& par,
                           const TAnbieterDaten& rec, const IUhr& uhr, int stunden) {
    const TZeilenwerte zeile = Zeilenwerte(rec, par.Tarifindex);
    const TWochentag heute(uhr);
    TTagesTabelle tabelle = InlandTabelle(zeile, par, heute);
    return Planen(zeit, stunden, TaktInland(zeile, rec.Netzvorwahl.view()), tabelle, heute);
}

TPreisplan PreisplanAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                            const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr,
                            int stunden) {
    const TAuslandsTarif tarif = AuslandsTarif(rec, par, ausland, festnetzAnzahl);
    TTagesTabelle tabelle{*tarif.Band, *tarif.Band, nullptr, true, false};
    return Planen(zeit, stunden, TaktAusland(*tarif.Takt), tabelle, TWochentag(uhr));
}

std::uint32_t StundenwechselAusland(const TAnbieterDaten& rec, const TParameter& par,
                                    const TAusland& ausland, int festnetzAnzahl) {
    const TLaenderwerte* werte = Uebersetzt(ausland);
    if (!werte || par.Land < 0 || par.Land >= static_cast<int>(ausland.Laender.size()))
        return AlleStunden;
    std::size_t i = 0;
    try {
        const TLand& land = ausland.Laender[static_cast<std::size_t>(par.Land)];
        const std::int64_t zonenzeile = ZonenZeile(land.Zone, rec, ausland, festnetzAnzahl);
        i = static_cast<std::size_t>(Landestarif(werte->Suchen[static_cast<std::size_t>(par.Land)],
                                                 rec, ausland, zonenzeile));
    } catch (const EConvertError&) {
        return AlleStunden; // the call fails at every hour alike
    }
    const TLandeszeile& zeile = werte->Zeilen[i];
    const TTakt* takt = &zeile.Takt;
    if (!zeile.MitTakt) {
        takt = AuslandTaktzahlen(rec);
        if (!takt)
            return AlleStunden;
    }
    // A call that stays in its hour costs what that hour's price makes of it.
    return takt->Lesbar && InDerStunde(par.Dauer, *takt) ? zeile.Band.Wechsel : AlleStunden;
}

namespace {

// The hourly cost on a compiled line: `AusDenTexten` wherever a number was not read.
double StundeKompiliert(const TZeilenzahlen& zeile, const TParameter& par) {
    const double preis = zeile.Preis(
        zeile.Baender[par.Tag == TagWerktag ? BandWerktag : BandWochenende], par.Stunde);
    const std::size_t gerade = (par.Tag & 1) == 0 ? 0 : 1;
    const TZeilenkern& kern = zeile.Kern;
    const double entgelt = kern.EntgeltStunde[gerade];
    if (std::isnan(preis) || std::isnan(entgelt))
        return AusDenTexten;
    double kosten = 0;
    if (kern.Sekundentakt())
        kosten = Blockkosten(par.Dauer, kern.FGanz, kern.Raster, preis);
    else if (!kern.Gelesen(kern.Blockzahlen()))
        return AusDenTexten;
    else if (kern.F != 0)
        kosten = Blockkosten(par.Dauer, kern.F, kern.N, kern.Raster, preis);
    else if (preis > 0)
        kosten = kern.N * GestarteteEinheiten(par.Dauer, preis);
    return kosten >= 0 ? kosten + entgelt : kosten;
}

// The same from the line's texts, which raise what they raise.
[[gnu::noinline]] double StundeGelesen(const TAnbieterDaten& rec, const TParameter& par) {
    const TZeilenwerte zeile = Zeilenwerte(rec, par.Tarifindex);
    const TBand& band = par.Tag == TagWerktag ? zeile.Werktag : zeile.Wochenende;
    const double preis = band.Preis(par.Stunde);
    const double f = zeile.Takt.F();
    const double n = zeile.Takt.N();
    double kosten = 0;
    if (f != 0)
        kosten = Blockkosten(par.Dauer, f, n, zeile.Takt.Block, preis);
    else if (preis > 0)
        kosten = n * GestarteteEinheiten(par.Dauer, preis);
    const double entgelt = zeile.EntgeltStunde[(par.Tag & 1) == 0 ? 0 : 1]();
    return kosten >= 0 ? kosten + entgelt : kosten;
}

} // namespace

double KostenStunde(const TAnbieterDaten& rec, const TParameter& par) {
    if (const TZeilenzahlen* zeile = Zeilenzahlen(rec, par.Tarifindex)) {
        const double kosten = StundeKompiliert(*zeile, par);
        if (!std::isnan(kosten))
            return Endlich(kosten);
    }
    return Endlich(StundeGelesen(rec, par));
}

void AnbieterVorladen(const TAnbieter& liste, int i, const TParameter& par) {
    // The line's place follows from the record alone: nothing of the block is read first.
    constexpr int Vorlauf = 4;
    if (i + Vorlauf >= liste.Count())
        return;
    const TZeilenzahlen* zeile = Zeilenzahlen(liste.Eintrag(i + Vorlauf), par.Tarifindex);
    if (!zeile)
        return;
    __builtin_prefetch(&zeile->Kern);
    __builtin_prefetch(&zeile->Preise);
    __builtin_prefetch(&zeile->Baender[par.Tag == TagWerktag ? BandWerktag : BandWochenende]);
}

std::uint32_t StundenwechselStunde(const TAnbieterDaten& rec, const TParameter& par) {
    const TZeilenzahlen* zeile = Zeilenzahlen(rec, par.Tarifindex);
    if (!zeile)
        return AlleStunden;
    return zeile->Baender[par.Tag == TagWerktag ? BandWerktag : BandWochenende].Wechsel;
}

} // namespace brisomat
