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
#include <limits>
#include <memory>
#include <string_view>

namespace brisomat {
namespace {

constexpr int SekundenProStunde = 3600;
constexpr std::uint32_t AlleStunden = (1U << StundenProTag) - 1;

// The zone default blocks of the country stream, in this order.
constexpr std::array<std::string_view, 6> Weltzonen{"Euro 1", "Euro 2", "Welt 1",
                                                    "Welt 2", "Welt 3", "Welt 4"};

template <class T>
const T& Eintrag(const std::vector<T>& liste, std::int64_t index, const std::string& was) {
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

// The record's compiled numbers, when it carries them for these tariff lines.
const TTarifwerte* Uebersetzt(const TAnbieterDaten& rec) {
    const TTarifwerte* werte = rec.Tarifwerte.get();
    return werte && werte->Zeilen.size() == rec.Tarife.size() ? werte : nullptr;
}

// Numbers read for one call from a record or table that carries none; held on the heap,
// so that the compiled path keeps a small frame.
template <class T> using TGelesen = std::unique_ptr<const T>;

// Tariff line `index` as numbers: the compiled one, or read now into `gelesen`.
const TZeilenwerte& Zeilenwerte(const TAnbieterDaten& rec, int index,
                                TGelesen<TZeilenwerte>& gelesen) {
    Tarifzeile(rec, index);
    if (const TTarifwerte* werte = Uebersetzt(rec))
        return werte->Zeilen[static_cast<std::size_t>(index)];
    gelesen = std::make_unique<const TZeilenwerte>(
        ZeileUebersetzen(rec, static_cast<std::size_t>(index)));
    return *gelesen;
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

// Block tariff: the seconds raised to a multiple of N (the block length), then to the
// first block F as the least charge; s / 60 × price in this order.
double Blockkosten(int sekunden, double f, double n, const TZahl& block, double preis) {
    double s = sekunden;
    if (n != 1)
        s = AufTakt(sekunden, static_cast<int>(block()));
    if (f != 1 && s != 0 && f > s)
        s = f;
    return s / 60 * preis;
}

// The first block of a call charged alone, as under the Takt code "F#F".
double ErsterBlock(int f, double preis) {
    if (f == 0)
        return 0; // a time-unit code: no seconds, no units
    const TZahl block{static_cast<double>(f), nullptr};
    return Blockkosten(f, f, f, block, preis);
}

// Which band string prices an hour: working days, else the Sunday table when the Sunday
// flag is set and the line has one, else the weekend table.
struct TTagesTabelle {
    const TBand& WerktagBand;
    const TBand& WochenendBand;
    const TBand* SonntagBand; // null when the line has none
    bool Werktag;
    bool Sonntag;

    double Preis(int stunde) const {
        if (Werktag)
            return WerktagBand.Preis(stunde);
        if (Sonntag && SonntagBand)
            return SonntagBand->Preis(stunde);
        return WochenendBand.Preis(stunde);
    }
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

TUhrzeit UhrzeitLesen(const std::string& zeit) {
    const auto ziffer = [&](std::size_t i) { return zeit[i] >= '0' && zeit[i] <= '9'; };
    const auto zahl = [&](std::size_t i) { return (zeit[i] - '0') * 10 + (zeit[i + 1] - '0'); };
    const std::size_t h = zeit.size() == 7 ? 1 : zeit.size() == 8 ? 2 : 0;
    if (h == 0 || zeit[h] != ':' || zeit[h + 3] != ':')
        return {};
    for (const std::size_t i : {std::size_t{0}, h - 1, h + 1, h + 2, h + 4, h + 5})
        if (!ziffer(i))
            return {};
    const int rest = SekundenProStunde - zahl(h + 4) - 60 * zahl(h + 1);
    if (rest < 1)
        return {}; // beyond the hour: RestSekunden says so
    return {true, h == 1 ? zeit[0] - '0' : zahl(0), rest};
}

// The Takt code with its whole numbers F and N as the stretches are charged.
struct TGanzTakt {
    const TTakt& Takt;
    int F = 0;
    int N = 0;
};

TGanzTakt TaktInland(const TTakt& takt, const std::string& netzvorwahl) {
    // The time-unit provider's N is never read: its code may be "0#0.12".
    const int f = static_cast<int>(takt.FGanz());
    const int n = netzvorwahl == NetzvorwahlZeittakt ? 0 : static_cast<int>(takt.NGanz());
    return {takt, f, n};
}

TGanzTakt TaktAusland(const TTakt& takt) {
    const int f = static_cast<int>(takt.FGanz());
    return {takt, f, static_cast<int>(takt.NGanz())};
}

// The next hour; after 23 comes 0, and from then on the working-day table applies when
// today is Sunday to Thursday (tomorrow a working day). The Sunday flag stays.
int NaechsteStunde(int stunde, TTagesTabelle& tabelle, const TWochentag& heute) {
    ++stunde;
    if (stunde == StundenProTag) {
        stunde = 0;
        const int wochentag = heute();
        tabelle.Werktag = wochentag >= WochentagSonntag && wochentag <= WochentagDonnerstag;
    }
    return stunde;
}

// Charges a call from its time text onwards, adding to the running cost. The first block
// goes alone when F ≠ N. Then the stretches end where the hours end, on the N grid; every
// later hour is charged as two stretches, 3600 − T and T seconds, each rounded to N and to
// the first block on its own.
double Abrechnen(double kosten, const std::string& zeit, int dauer, const TGanzTakt& takt,
                 TTagesTabelle tabelle, const TWochentag& heute) {
    const TUhrzeit uhrzeit = UhrzeitLesen(zeit);
    int stunde = uhrzeit.Einfach ? uhrzeit.Stunde : StundeAusZeit(zeit);
    std::int64_t ohneErstenBlock = dauer;
    if (takt.F != takt.N) {
        kosten += ErsterBlock(takt.F, tabelle.Preis(stunde));
        ohneErstenBlock = std::max<std::int64_t>(dauer, takt.F) - takt.F;
    }
    int rest = AufTakt(ohneErstenBlock, takt.N);
    int strecke = AufTakt(uhrzeit.Einfach ? uhrzeit.Rest : RestSekunden(zeit), takt.N);
    while (rest > 0) {
        if (rest < strecke)
            strecke = rest;
        kosten += TaktKosten(strecke, takt.Takt, tabelle.Preis(stunde));
        rest -= strecke;
        if (rest <= 0)
            break;
        stunde = NaechsteStunde(stunde, tabelle, heute);
        const int zweite = rest > SekundenProStunde ? SekundenProStunde - strecke : rest;
        kosten += TaktKosten(zweite, takt.Takt, tabelle.Preis(stunde));
        rest -= zweite;
    }
    return kosten;
}

// The line of the zone default for the provider: block z of the stream's first lines, one
// line per fixed-network provider in provider-number order.
std::int64_t ZonenZeile(const std::string& zone, const TAnbieterDaten& rec,
                        const TAusland& ausland, int festnetzAnzahl) {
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

// A price like 1e308 times a duration is no amount: it would show as 0 and rank cheapest.
double Endlich(double kosten) {
    if (!std::isfinite(kosten))
        throw EConvertError("The cost is not a finite number");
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

double KostenInland(const std::string& zeit, const TParameter& par, const TAnbieterDaten& rec,
                    const IUhr& uhr) {
    TGelesen<TZeilenwerte> gelesen;
    const TZeilenwerte& zeile = Zeilenwerte(rec, par.Tarifindex, gelesen);
    const TWochentag heute(uhr);
    const TTagesTabelle tabelle{zeile.Werktag, zeile.Wochenende,
                                zeile.MitSonntag ? &zeile.Sonntag : nullptr,
                                par.Tag == TagWerktag,
                                par.Tag == TagSonntag && heute() == WochentagSonntag};
    const double entgelt = zeile.EntgeltInland[par.Tag == TagWerktag ? 0 : 1]();
    const TGanzTakt takt = TaktInland(zeile.Takt, rec.Netzvorwahl);
    return Endlich(Abrechnen(entgelt, zeit, par.Dauer, takt, tabelle, heute));
}

std::string ZonenTarif(const std::string& zone, const TAnbieterDaten& rec, const TAusland& ausland,
                       int festnetzAnzahl) {
    return Landeszeile(ausland, ZonenZeile(zone, rec, ausland, festnetzAnzahl)) + "#";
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
    const TLaenderwerte* werte = ausland.Werte &&
                                         ausland.Werte->Zeilen.size() == ausland.Zeilen.size() &&
                                         ausland.Werte->Suchen.size() == ausland.Laender.size()
                                     ? ausland.Werte.get()
                                     : nullptr;
    const std::int64_t zonenzeile = ZonenZeile(land.Zone, rec, ausland, festnetzAnzahl);
    TGelesen<TLandsuche> suche;
    if (!werte)
        suche = std::make_unique<const TLandsuche>(LandsucheUebersetzen(ausland, land));
    const auto i = static_cast<std::size_t>(Landestarif(
        werte ? werte->Suchen[static_cast<std::size_t>(par.Land)] : *suche, rec, ausland,
        zonenzeile));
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
    } else if (rec.Tarifwerte && rec.Tarifwerte->AuslandTakt.Text == rec.AuslandTakt) {
        tarif.Takt = &rec.Tarifwerte->AuslandTakt;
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
                  TTagesTabelle tabelle, const TWochentag& heute) {
    TPreisplan plan;
    plan.ErsterBlock = takt.F != takt.N ? takt.F : 0;
    plan.ErsteStrecke = AufTakt(RestSekunden(zeit), takt.N);
    int stunde = StundeAusZeit(zeit);
    plan.Anfangsstunde = stunde;
    for (int k = 0; k < stunden; ++k) {
        if (k > 0)
            stunde = NaechsteStunde(stunde, tabelle, heute);
        plan.Minutenpreise.push_back(Minutenpreis(takt.Takt, tabelle.Preis(stunde)));
    }
    return plan;
}

} // namespace

double KostenAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                     const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr) {
    const TAuslandsTarif tarif = AuslandsTarif(rec, par, ausland, festnetzAnzahl);
    // One band string for every day: the day type plays no part, and no fee.
    const TTagesTabelle tabelle{*tarif.Band, *tarif.Band, nullptr, true, false};
    const TGanzTakt ganz = TaktAusland(*tarif.Takt);
    return Endlich(Abrechnen(0, zeit, par.Dauer, ganz, tabelle, TWochentag(uhr)));
}

TPreisplan PreisplanInland(const std::string& zeit, const TParameter& par,
                           const TAnbieterDaten& rec, const IUhr& uhr, int stunden) {
    TGelesen<TZeilenwerte> gelesen;
    const TZeilenwerte& zeile = Zeilenwerte(rec, par.Tarifindex, gelesen);
    const TWochentag heute(uhr);
    const TTagesTabelle tabelle{zeile.Werktag, zeile.Wochenende,
                                zeile.MitSonntag ? &zeile.Sonntag : nullptr, par.Tag == TagWerktag,
                                par.Tag == TagSonntag && heute() == WochentagSonntag};
    return Planen(zeit, stunden, TaktInland(zeile.Takt, rec.Netzvorwahl), tabelle, heute);
}

TPreisplan PreisplanAusland(const std::string& zeit, TAnbieterDaten& rec, const TParameter& par,
                            const TAusland& ausland, int festnetzAnzahl, const IUhr& uhr,
                            int stunden) {
    const TAuslandsTarif tarif = AuslandsTarif(rec, par, ausland, festnetzAnzahl);
    const TTagesTabelle tabelle{*tarif.Band, *tarif.Band, nullptr, true, false};
    return Planen(zeit, stunden, TaktAusland(*tarif.Takt), tabelle, TWochentag(uhr));
}

double KostenStunde(const TAnbieterDaten& rec, const TParameter& par) {
    TGelesen<TZeilenwerte> gelesen;
    const TZeilenwerte& zeile = Zeilenwerte(rec, par.Tarifindex, gelesen);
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
    return Endlich(kosten >= 0 ? kosten + entgelt : kosten);
}

std::uint32_t StundenwechselStunde(const TAnbieterDaten& rec, const TParameter& par) {
    const TTarifwerte* werte = Uebersetzt(rec);
    if (!werte || par.Tarifindex < 0 || par.Tarifindex >= static_cast<int>(werte->Zeilen.size()))
        return AlleStunden;
    const TZeilenwerte& zeile = werte->Zeilen[static_cast<std::size_t>(par.Tarifindex)];
    return (par.Tag == TagWerktag ? zeile.Werktag : zeile.Wochenende).Wechsel;
}

} // namespace brisomat
