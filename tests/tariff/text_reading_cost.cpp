// The costs as they were computed before the tariff texts were compiled: every cost reads
// its band strings, Takt codes and fee texts anew. Kept as the reference the compiled costs
// are compared with, bit for bit and error for error.
#include "tariff/text_reading_cost.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/tariff_fields.hpp"
#include "tariff/tariff_texts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace brisomat::textlesend {
namespace {


constexpr char Feldtrenner = '#';

// A band is "HHhh#": start hour HH, end hour hh (characters 3 and 4), then "#".
constexpr std::size_t EndstundeAnfang = 2;
constexpr std::size_t EndstundeLaenge = 2;
constexpr std::size_t BandkopfLaenge = 5;

// Characters from a position, as many as there are up to the count.
std::string_view Teil(std::string_view text, std::size_t anfang, std::size_t anzahl) {
    return anfang >= text.size() ? std::string_view() : text.substr(anfang, anzahl);
}


double MinutenpreisText(const std::string& band, int stunde) {
    // Identifier "#", then bands "HHhh#value#": the first band whose end hour is greater
    // than the hour holds its value. A string that runs out fails on the empty end hour.
    std::string_view rest = FeldNach(band, Feldtrenner);
    std::string_view wert;
    int endstunde = 0;
    do {
        endstunde = Ganzzahl(Teil(rest, EndstundeAnfang, EndstundeLaenge));
        rest.remove_prefix(std::min(rest.size(), BandkopfLaenge));
        // The value is the text up to the next "#"; without one it is empty and the rest stays.
        const std::size_t p = Trennerposition(rest, Feldtrenner);
        wert = p == rest.size() ? std::string_view() : rest.substr(0, p);
        rest = p == rest.size() ? rest : rest.substr(p + 1);
    } while (stunde >= endstunde);
    return wert.empty() ? 0 : Dezimalzahl(wert);
}

TTaktWerte TaktWerteText(const std::string& takt) {
    // "F#N": both read as decimal numbers, so "0#0.12" gives the unit price as N.
    return {Dezimalzahl(FeldVor(takt, Feldtrenner)), Dezimalzahl(FeldNach(takt, Feldtrenner))};
}



constexpr int SekundenProStunde = 3600;
constexpr int StundenProTag = 24;

// The zone default blocks of the country stream, in this order.
constexpr std::array<std::string_view, 6> Weltzonen{"Euro 1", "Euro 2", "Welt 1",
                                                    "Welt 2", "Welt 3", "Welt 4"};
// The key of a provider line is the provider number, at most two digits; a longer key is
// the dial code of the next country's line.
constexpr std::size_t AnbieterkennungMaxLaenge = 2;
// A key text the search for the provider's line stops at.
constexpr const char* KennungEnde = "00";
// A provider line may end with "/" and the country's own Takt code.
constexpr char AuslandTaktTrenner = '/';
// Cutting off "/" and the Takt code removes at most this many characters.
constexpr std::size_t AuslandTaktMaxLaenge = 99;

// Fee text "v#1": charged on working days; "v#2": charged on the other days.
constexpr int EntgeltWerktags = 1;
constexpr int EntgeltSonstTags = 2;
// "v#0" is no fee text: the whole text is read as one number and fails.
constexpr int EntgeltUngueltig = 0;

template <class Liste>
const auto& Eintrag(const Liste& liste, std::int64_t index, const std::string& was) {
    if (index < 0 || index >= static_cast<std::int64_t>(liste.size()))
        throw EConvertError(was + " " + std::to_string(index) + " does not exist");
    return liste[static_cast<std::size_t>(index)];
}

const TTarife& Tarifzeile(const TAnbieterDaten& rec, int index) {
    return Eintrag(rec.Tarife, index, "Tariff line");
}

const std::string& Landeszeile(const TAusland& ausland, std::int64_t index) {
    return Eintrag(ausland.Zeilen, index, "Line");
}

// N of a Takt code as a block length: rounded, halves to the even neighbour.
int Blocklaenge(double n, const std::string& takt) {
    const double gerundet = std::nearbyint(n);
    if (!(gerundet >= std::numeric_limits<int>::min() &&
          gerundet <= std::numeric_limits<int>::max()))
        throw EConvertError("'" + takt + "' is not a valid Takt code");
    return static_cast<int>(gerundet);
}

// AufVielfaches for the seconds of a call; a result beyond the integer range is no call.
int AufTakt(std::int64_t sekunden, int schritt) {
    const std::int64_t grenze = std::numeric_limits<int>::max() - std::max(schritt, 0);
    if (sekunden > grenze || sekunden < std::numeric_limits<int>::min())
        throw EConvertError(std::to_string(sekunden) + " seconds are out of range");
    return AufVielfaches(static_cast<int>(sekunden), schritt);
}

// Started units of a time-unit tariff: whole units plus one for a begun unit.
double GestarteteEinheiten(int sekunden, double einheit) {
    const double q = sekunden / einheit;
    const double ganze = std::trunc(q);
    return q == ganze ? ganze : ganze + 1;
}

// Block tariff: the seconds raised to a multiple of N, then to the first block F as the
// least charge; s / 60 × price in this order.
double Blockkosten(int sekunden, const TTaktWerte& werte, const std::string& takt, double preis) {
    double s = sekunden;
    if (werte.N != 1)
        s = AufTakt(sekunden, Blocklaenge(werte.N, takt));
    if (werte.F != 1 && s != 0 && werte.F > s)
        s = werte.F;
    return s / 60 * preis;
}

// Which band string prices an hour: working days, else the Sunday table when the Sunday
// flag is set and the line has one, else the weekend table.
struct TTagesTabelle {
    const TTarife& Zeile;
    bool Werktag;
    bool Sonntag;

    double Preis(int stunde) const {
        if (Werktag)
            return MinutenpreisText(Zeile.Werktag, stunde);
        if (Sonntag && !Zeile.Sonntag.empty())
            return MinutenpreisText(Zeile.Sonntag, stunde);
        return MinutenpreisText(Zeile.Wochenende, stunde);
    }
};

// The Takt code with its whole numbers F and N as the stretches are charged.
struct TGanzTakt {
    std::string Code;
    int F = 0;
    int N = 0;
};

TGanzTakt TaktInland(const std::string& takt, const std::string& netzvorwahl) {
    // The time-unit provider's N is never read: its code may be "0#0.12".
    const int f = Ganzzahl(FeldVor(takt, '#'));
    const int n = netzvorwahl == NetzvorwahlZeittakt ? 0 : Ganzzahl(FeldNach(takt, '#'));
    return {takt, f, n};
}

TGanzTakt TaktAusland(const std::string& takt) {
    return {takt, Ganzzahl(FeldVor(takt, '#')), Ganzzahl(FeldNach(takt, '#'))};
}

// The next hour; after 23 comes 0, and from then on the working-day table applies when
// today is Sunday to Thursday (tomorrow a working day). The Sunday flag stays.
int NaechsteStunde(int stunde, TTagesTabelle& tabelle, int wochentagHeute) {
    ++stunde;
    if (stunde == StundenProTag) {
        stunde = 0;
        tabelle.Werktag =
            wochentagHeute >= WochentagSonntag && wochentagHeute <= WochentagDonnerstag;
    }
    return stunde;
}

// Charges a call from its time text onwards, adding to the running cost. The first block
// goes alone when F ≠ N. Then the stretches end where the hours end, on the N grid; every
// later hour is charged as two stretches, 3600 − T and T seconds, each rounded to N and to
// the first block on its own.
double Abrechnen(double kosten, const std::string& zeit, int dauer, const TGanzTakt& takt,
                 TTagesTabelle tabelle, int wochentagHeute) {
    int stunde = StundeAusZeit(zeit);
    std::int64_t ohneErstenBlock = dauer;
    if (takt.F != takt.N) {
        const std::string ersterBlock = std::to_string(takt.F) + "#" + std::to_string(takt.F);
        kosten += TaktKosten(takt.F, ersterBlock, tabelle.Preis(stunde));
        ohneErstenBlock = std::max<std::int64_t>(dauer, takt.F) - takt.F;
    }
    int rest = AufTakt(ohneErstenBlock, takt.N);
    int strecke = AufTakt(RestSekunden(zeit), takt.N);
    while (rest > 0) {
        if (rest < strecke)
            strecke = rest;
        kosten += TaktKosten(strecke, takt.Code, tabelle.Preis(stunde));
        rest -= strecke;
        if (rest <= 0)
            break;
        stunde = NaechsteStunde(stunde, tabelle, wochentagHeute);
        const int zweite = rest > SekundenProStunde ? SekundenProStunde - strecke : rest;
        kosten += TaktKosten(zweite, takt.Code, tabelle.Preis(stunde));
        rest -= zweite;
    }
    return kosten;
}

// Fee text of a domestic call: empty none; "v" always; "v#1" only when Tag is 0; "v#2"
// only when Tag is not 0; "v#0" fails; any other number after "#" charges nothing.
double EntgeltInland(std::string_view text, int tag) {
    const std::string_view entgelt = text.empty() ? "0" : text;
    if (entgelt.find('#') == std::string_view::npos)
        return Dezimalzahl(entgelt);
    switch (Ganzzahl(FeldNach(entgelt, '#'))) {
    case EntgeltUngueltig:
        return Dezimalzahl(entgelt);
    case EntgeltWerktags:
        return tag == TagWerktag ? Dezimalzahl(FeldVor(entgelt, '#')) : 0;
    case EntgeltSonstTags:
        return tag != TagWerktag ? Dezimalzahl(FeldVor(entgelt, '#')) : 0;
    default:
        return 0;
    }
}

// An amount of the hourly cost's fee: a decimal comma reads as the point.
double Betrag(std::string_view text) {
    if (text.find(',') == std::string_view::npos)
        return Dezimalzahl(text);
    return Dezimalzahl(Dezimaltrenner(".", std::string(text)));
}

// Fee text of the hourly cost: as for a domestic call, but "v#1" is charged when Tag is
// even (0 or 2) and "v#2" when it is odd.
double EntgeltStunde(std::string_view text, int tag) {
    if (text.find('#') == std::string_view::npos)
        return text.empty() ? 0 : Betrag(text);
    const bool gerade = (tag & 1) == 0;
    switch (Ganzzahl(FeldNach(text, '#'))) {
    case EntgeltUngueltig:
        return Betrag(text);
    case EntgeltWerktags:
        return gerade ? Betrag(FeldVor(text, '#')) : 0;
    case EntgeltSonstTags:
        return gerade ? 0 : Betrag(FeldVor(text, '#'));
    default:
        return 0;
    }
}

// The fee of the internet entry is the fee of the provider's only tariff line.
const std::string& Entgelttext(const TAnbieterDaten& rec, const TTarife& zeile, int tarifindex) {
    return tarifindex == TarifindexInternet ? Tarifzeile(rec, 0).Entgelt : zeile.Entgelt;
}

// The provider's band string for a country: its line among the lines that follow the
// country line, in ascending provider number; without one, the zone default. The lines
// end at the next country line, also right after the country's own line. The stream's
// last line is never examined.
std::string Landestarif(const TLand& land, const TAnbieterDaten& rec, const TAusland& ausland,
                        const std::string& zonentarif) {
    const auto letzte = static_cast<std::int64_t>(ausland.Zeilen.size()) - 1;
    std::int64_t i = static_cast<std::int64_t>(land.Zeile) + 1;
    std::string_view kennung = FeldVor(Landeszeile(ausland, i), '#');
    while (i < letzte && kennung != KennungEnde) {
        if (kennung.size() > AnbieterkennungMaxLaenge)
            break;
        const std::int64_t nummer = Ganzzahl(kennung);
        if (nummer == rec.Nummer)
            return ausland.Zeilen[static_cast<std::size_t>(i)] + "#";
        if (nummer > rec.Nummer)
            break;
        ++i;
        kennung = FeldVor(Landeszeile(ausland, i), '#');
    }
    return zonentarif;
}

// A band string ending "/F#N#" carries the country's Takt code: it is cut off (the "/"
// and at most 99 characters after it), "#" is appended, and the code becomes the line's
// Takt and the provider's AuslandTakt. Without it the line takes AuslandTakt.
void AuslandTaktUebernehmen(TTarife& zeile, TAnbieterDaten& rec) {
    const auto p = zeile.Werktag.find(AuslandTaktTrenner);
    if (p == std::string::npos) {
        zeile.Takt = rec.AuslandTakt;
        return;
    }
    std::string takt = zeile.Werktag.substr(p + 1);
    if (!takt.empty())
        takt.pop_back();
    zeile.Werktag.erase(p, AuslandTaktMaxLaenge);
    zeile.Werktag += "#";
    zeile.Wochenende = zeile.Werktag;
    zeile.Takt = takt;
    rec.AuslandTakt = takt;
}

// A price like 1e308 times a duration is no amount: it would show as 0 and rank cheapest.
double Endlich(double kosten) {
    if (!std::isfinite(kosten))
        throw EConvertError("The cost is not a finite number");
    return kosten;
}

} // namespace

double TaktKosten(int sekunden, const std::string& takt, double preis) {
    const TTaktWerte werte = TaktWerteText(takt);
    if (werte.F != 0)
        return Blockkosten(sekunden, werte, takt, preis);
    // Time-unit tariff: the price is the unit length, N the price of one started unit.
    if (sekunden == 0)
        return 0;
    if (preis == 0)
        throw EConvertError("'" + takt + "' has a unit length of 0");
    return werte.N * GestarteteEinheiten(sekunden, preis);
}

double KostenInland(const std::string& zeit, const TParameter& par, const TAnbieterDaten& rec,
                    const IUhr& uhr) {
    const TTarife& zeile = Tarifzeile(rec, par.Tarifindex);
    const int wochentagHeute = uhr.Jetzt().Wochentag();
    const TTagesTabelle tabelle{zeile, par.Tag == TagWerktag,
                                par.Tag == TagSonntag && wochentagHeute == WochentagSonntag};
    const double entgelt = EntgeltInland(Entgelttext(rec, zeile, par.Tarifindex), par.Tag);
    const TGanzTakt takt = TaktInland(zeile.Takt, rec.Netzvorwahl);
    return Endlich(Abrechnen(entgelt, zeit, par.Dauer, takt, tabelle, wochentagHeute));
}

std::string ZonenTarif(const std::string& zone, const TAnbieterDaten& rec, const TAusland& ausland,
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
    return Landeszeile(ausland, zonennummer * festnetzAnzahl + rec.Nummer - 1) + "#";
}

double KostenAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                     const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr) {
    const TLand& land = Eintrag(ausland.Laender, par.Land, "Country");
    TTarife zeile;
    const std::string zonentarif = textlesend::ZonenTarif(land.Zone, rec, ausland, festnetzAnzahl);
    zeile.Werktag = Landestarif(land, rec, ausland, zonentarif);
    zeile.Wochenende = zeile.Werktag;
    AuslandTaktUebernehmen(zeile, rec);
    // Both tables hold the same band string: the day type plays no part, and no fee.
    const TTagesTabelle tabelle{zeile, true, false};
    return Endlich(
        Abrechnen(0, zeit, par.Dauer, TaktAusland(zeile.Takt), tabelle, uhr.Jetzt().Wochentag()));
}

double KostenStunde(const TAnbieterDaten& rec, const TParameter& par) {
    const TTarife& zeile = Tarifzeile(rec, par.Tarifindex);
    const std::string& band = par.Tag == TagWerktag ? zeile.Werktag : zeile.Wochenende;
    const double preis = Minutenpreis(band, par.Stunde);
    const TTaktWerte werte = TaktWerteText(zeile.Takt);
    double kosten = 0;
    if (werte.F != 0)
        kosten = Blockkosten(par.Dauer, werte, zeile.Takt, preis);
    else if (preis > 0)
        kosten = werte.N * GestarteteEinheiten(par.Dauer, preis);
    const double entgelt = EntgeltStunde(Entgelttext(rec, zeile, par.Tarifindex), par.Tag);
    return Endlich(kosten >= 0 ? kosten + entgelt : kosten);
}

double Minutenpreis(const std::string& band, int stunde) {
    return MinutenpreisText(band, stunde);
}

} // namespace brisomat::textlesend
