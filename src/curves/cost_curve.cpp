#include "curves/cost_curve.hpp"

#include "checks/call_price.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/tariff_fields.hpp"
#include "tariff/tariff_texts.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace brisomat {
namespace {

constexpr int Stellen = 6;
constexpr double MikroJeEuro = 1e6;
// Beyond this the product × 10^6 loses whole millionths; FormatBetrag decides.
constexpr double SchnellGrenze = 1e9;
// A product this near a half may round otherwise in FormatBetrag's 15 digits.
constexpr double HalbNaehe = 1e-4;

// AufVielfaches, inline: it runs for every block of every curve. Every number is a
// multiple of 1, so a step of 1 needs no division.
inline int Aufrunden(int wert, int schritt) {
    return schritt > 1 && wert % schritt != 0 ? wert + (schritt - wert % schritt) : wert;
}

// The tariff of one domestic call as the cost function charges it: the cost of a call of
// no length (fee and first block), the whole-number blocks F and N that cut the call into
// stretches, the Takt code's own values that charge each stretch, and the price of every
// hour the call reaches. Each later hour of the call is charged as two stretches,
// 3600 − T and T seconds, T being the first hour's rest on the N grid.
struct TBlockTarif {
    double Grundkosten = 0; // a call of 0 seconds: the fee plus the first block alone
    int F = 0;
    int N = 0;
    TTaktWerte Werte;
    int Raster = 1; // Werte.N as a block length
    int T = 0;      // the first stretch
    const TTarife* Zeile = nullptr;
    const TZeilenzahlen* Zahlen = nullptr; // the line's compiled numbers, when it has them
    int Stunde = 0;
    bool Werktag = false;
    bool Sonntag = false;
    int WochentagHeute = 0;
    std::vector<double> Preise; // by hour of the call, 0 the start hour

    // The price per minute (or unit length) of the call's hour k, read when first needed.
    double Preis(std::size_t k) {
        if (k < Preise.size())
            return Preise[k];
        return Nachlesen(k);
    }

    double Nachlesen(std::size_t k) {
        while (Preise.size() <= k) {
            if (!Preise.empty() && ++Stunde == StundenProTag) {
                // After midnight the working-day table applies when tomorrow is one.
                Stunde = 0;
                Werktag =
                    WochentagHeute >= WochentagSonntag && WochentagHeute <= WochentagDonnerstag;
            }
            Preise.push_back(StundenPreis());
        }
        return Preise[k];
    }

    double StundenPreis() const {
        if (Zahlen) {
            const std::size_t band = Werktag ? BandWerktag : Sonntag ? BandSonntag : BandWochenende;
            const double preis = Zahlen->Preis(Zahlen->Baender[band], Stunde);
            if (!std::isnan(preis))
                return preis;
        }
        // Read from the text, which raises the error of an hour without a number.
        if (Werktag)
            return Minutenpreis(Zeile->Werktag, Stunde);
        if (Sonntag && !Zeile->Sonntag.empty())
            return Minutenpreis(Zeile->Sonntag, Stunde);
        return Minutenpreis(Zeile->Wochenende, Stunde);
    }

    // One stretch: blocks raise it to a multiple of N and to the first block; a time-unit
    // tariff charges every started unit.
    double Strecke(int sekunden, double preis) const {
        if (Werte.F != 0) {
            double s = sekunden;
            if (Werte.N != 1)
                s = Aufrunden(sekunden, Raster);
            if (Werte.F != 1 && s != 0 && Werte.F > s)
                s = Werte.F;
            return s / 60 * preis;
        }
        if (sekunden == 0)
            return 0;
        if (preis == 0)
            throw EConvertError("unit length 0");
        const double q = sekunden / preis;
        const double ganze = std::trunc(q);
        return Werte.N * (q == ganze ? ganze : ganze + 1);
    }

    // The seconds charged after the first block for a call of `dauer` seconds.
    int Rest(int dauer) const { return Aufrunden(F != N ? std::max(dauer, F) - F : dauer, N); }
    // The longest call charged with that rest: the next second starts a block.
    int LetzteSekunde(int rest) const { return F != N ? rest + F : rest; }
};

// Only what can be derived safely: non-negative blocks, a first stretch within the hour.
std::optional<TBlockTarif> BlockTarif(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                      int tarifindex, double grundkosten, const IUhr& uhr) {
    TBlockTarif b;
    b.Grundkosten = grundkosten;
    b.Zeile = &rec.Tarife.at(static_cast<std::size_t>(tarifindex));
    b.Zahlen = Zeilenzahlen(rec, tarifindex);
    const bool zeittakt = rec.Netzvorwahl == NetzvorwahlZeittakt;
    if (b.Zahlen &&
        b.Zahlen->Kern.Gelesen(ZahlF | ZahlN | ZahlFGanz | (zeittakt ? 0 : ZahlNGanz))) {
        const TZeilenkern& kern = b.Zahlen->Kern;
        b.F = kern.FGanz;
        b.N = zeittakt ? 0 : kern.NGanz;
        b.Werte = {kern.F, kern.N};
    } else {
        const std::string& takt = b.Zeile->Takt;
        b.F = Ganzzahl(FeldVor(takt, '#'));
        b.N = zeittakt ? 0 : Ganzzahl(FeldNach(takt, '#'));
        b.Werte = TaktWerte(takt);
    }
    const double raster = std::nearbyint(b.Werte.N);
    if (b.F < 0 || b.N < 0 || !(raster >= 0 && raster <= SekundenProStunde))
        return std::nullopt;
    b.Raster = static_cast<int>(raster);
    b.T = AufVielfaches(RestSekunden(anfrage.Zeit), b.N);
    if (b.T > SekundenProStunde || b.N > SekundenProStunde || b.F > VerlaufHoechstSekunden)
        return std::nullopt;
    b.Stunde = StundeAusZeit(anfrage.Zeit);
    b.WochentagHeute = uhr.Jetzt().Wochentag();
    b.Werktag = anfrage.Tag == TagWerktag;
    b.Sonntag = anfrage.Tag == TagSonntag && b.WochentagHeute == WochentagSonntag;
    return b;
}

// The cost of every second, stretch by stretch: up to T seconds in the start hour, then
// each hour k from T + (k − 1) × 3600 on, whose earlier hours are charged in full. The sums
// are formed in the cost function's order, so the amounts are the same to the last bit.
// Each run of seconds of one amount is passed through `umrechnen` once.
template <class T, class F>
std::vector<T> BlockVerlauf(TBlockTarif& b, int maxSekunden, F umrechnen) {
    std::vector<T> kosten;
    kosten.reserve(static_cast<std::size_t>(maxSekunden) + 1);
    kosten.push_back(umrechnen(b.Grundkosten));
    double vorher = b.Grundkosten; // the hours before hour k, in full
    std::size_t k = 0;
    int anfang = 0; // the seconds charged before hour k
    for (int d = 1; d <= maxSekunden;) {
        const int rest = b.Rest(d);
        const int bis = std::clamp(b.LetzteSekunde(rest), d, maxSekunden);
        double betrag = b.Grundkosten;
        if (rest > 0) {
            while (rest > (k == 0 ? b.T : anfang + SekundenProStunde)) {
                vorher = k == 0 ? vorher + b.Strecke(b.T, b.Preis(0))
                                : vorher + b.Strecke(SekundenProStunde - b.T, b.Preis(k)) +
                                      b.Strecke(b.T, b.Preis(k));
                anfang = k == 0 ? b.T : anfang + SekundenProStunde;
                ++k;
            }
            betrag = vorher + b.Strecke(rest - anfang, b.Preis(k));
        }
        const T wert = umrechnen(betrag);
        if (bis == d)
            kosten.push_back(wert);
        else
            kosten.insert(kosten.end(), static_cast<std::size_t>(bis - d + 1), wert);
        d = bis + 1;
    }
    return kosten;
}

// Every second priced by the cost function itself: foreign calls, and tariffs whose
// blocks do not fit the stretch rule above.
std::vector<double> EinzelnGepreist(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                    int maxSekunden, const TDatenbestand& daten, const IUhr& uhr) {
    std::vector<double> kosten(static_cast<std::size_t>(maxSekunden) + 1);
    for (int d = 0; d <= maxSekunden; ++d)
        kosten[static_cast<std::size_t>(d)] = VerlaufKosten(anfrage, rec, d, daten, uhr);
    return kosten;
}

// The tariff line EinzelKosten prices a domestic call on.
int Tarifindex(const TVerlaufsAnfrage& anfrage) {
    if (anfrage.Internet)
        return 0;
    return anfrage.Land >= 0 ? TarifindexFern : TarifindexAusBereich(anfrage.Tarifbereich);
}

template <class T, class F>
std::optional<std::vector<T>> Ableiten(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                       int maxSekunden, const TDatenbestand& daten, const IUhr& uhr,
                                       F umrechnen) {
    if (anfrage.Land >= 0)
        return std::nullopt;
    // The call of no length raises what the fee and the first block raise.
    const double grund = VerlaufKosten(anfrage, rec, 0, daten, uhr);
    std::optional<TBlockTarif> b = BlockTarif(anfrage, rec, Tarifindex(anfrage), grund, uhr);
    if (!b)
        return std::nullopt;
    try {
        return BlockVerlauf<T>(*b, maxSekunden, umrechnen);
    } catch (const EConvertError&) {
        // Priced one by one, the failing second raises the cost function's own error.
        return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<double>> AbgeleiteterVerlauf(const TVerlaufsAnfrage& anfrage,
                                                       const TAnbieterDaten& rec, int maxSekunden,
                                                       const TDatenbestand& daten,
                                                       const IUhr& uhr) {
    return Ableiten<double>(anfrage, rec, maxSekunden, daten, uhr,
                            [](double betrag) { return betrag; });
}

namespace {

// Near a half millionth, or beyond the range the product keeps exact: FormatBetrag decides.
std::int64_t MikrobetragAusText(double euro) {
    std::string text = FormatBetrag(euro, Stellen);
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return StrToInt64(text);
}

// Far from a half millionth, rounding the product is what FormatBetrag's digits give: the
// nearest whole number, found by adding and taking away 1.5 × 2^52 (exact below 2^51),
// with the distance to it telling whether the product was near a half.
inline std::int64_t MikrobetragSchnell(double euro) {
    constexpr double Runden = 6755399441055744.0;
    const double x = euro * MikroJeEuro;
    if (x > -SchnellGrenze && x < SchnellGrenze) {
        const double naechste = (x + Runden) - Runden;
        const double abstand = x - naechste;
        if (abstand < 0.5 - HalbNaehe && abstand > -(0.5 - HalbNaehe))
            return static_cast<std::int64_t>(naechste);
    }
    return MikrobetragAusText(euro);
}

} // namespace

std::int64_t Mikrobetrag(double euro) {
    return MikrobetragSchnell(euro);
}

std::string MikroText(std::int64_t mikro) {
    const std::uint64_t betrag =
        mikro < 0 ? 0 - static_cast<std::uint64_t>(mikro) : static_cast<std::uint64_t>(mikro);
    std::string bruch = std::to_string(betrag % 1000000);
    bruch.insert(0, Stellen - bruch.size(), '0');
    return (mikro < 0 ? "-" : "") + std::to_string(betrag / 1000000) + "." + bruch;
}

double VerlaufKosten(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec, int dauer,
                     const TDatenbestand& daten, const IUhr& uhr) {
    TEinzelAnfrage einzel;
    einzel.Internet = anfrage.Internet;
    einzel.Tarifbereich = anfrage.Tarifbereich;
    einzel.Land = anfrage.Land;
    einzel.Tag = anfrage.Tag;
    einzel.Zeit = anfrage.Zeit;
    einzel.Dauer = dauer;
    return EinzelKosten(daten, rec, einzel, uhr);
}

std::vector<std::int64_t> KostenJeSekunde(const TVerlaufsAnfrage& anfrage,
                                          const TAnbieterDaten& rec, int maxSekunden,
                                          const TDatenbestand& daten, const IUhr& uhr) {
    std::optional<std::vector<std::int64_t>> abgeleitet =
        Ableiten<std::int64_t>(anfrage, rec, maxSekunden, daten, uhr,
                               [](double betrag) { return MikrobetragSchnell(betrag); });
    // The longest call, priced by the cost function, vouches for the derivation.
    if (abgeleitet &&
        abgeleitet->back() == Mikrobetrag(VerlaufKosten(anfrage, rec, maxSekunden, daten, uhr)))
        return std::move(*abgeleitet);
    const std::vector<double> kosten = EinzelnGepreist(anfrage, rec, maxSekunden, daten, uhr);
    std::vector<std::int64_t> mikro(kosten.size());
    double letzte = std::nan("");
    for (std::size_t d = 0; d < kosten.size(); ++d) {
        // Runs of equal amounts are rounded once.
        mikro[d] = kosten[d] == letzte ? mikro[d - 1] : Mikrobetrag(kosten[d]);
        letzte = kosten[d];
    }
    return mikro;
}

std::vector<TGebuehrenpunkt> Gebuehrenpunkte(const std::vector<std::int64_t>& jeSekunde) {
    std::vector<TGebuehrenpunkt> punkte;
    for (std::size_t d = 1; d < jeSekunde.size(); ++d)
        if (d == 1 || jeSekunde[d] > jeSekunde[d - 1])
            punkte.push_back({static_cast<int>(d), jeSekunde[d]});
    return punkte;
}

} // namespace brisomat
