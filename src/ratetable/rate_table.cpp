#include "ratetable/rate_table.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "data/version.hpp"
#include "ratetable/holidays.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/tariff_fields.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

namespace brisomat {
namespace {

constexpr int KostenStellen = 3;
constexpr double TausendstelJeEuro = 1000;
// Below this the product × 1000 keeps far more than the digits that decide the rounding.
constexpr double SchnellGrenze = 1e9;
// Below this many euros, far from where doubles stop holding every thousandth, a cost
// text's amount × 1000 rounds back to its thousandths exactly.
constexpr double SchluesselGrenze = 1e9;
constexpr auto TausendstelGrenze = static_cast<std::uint64_t>(SchluesselGrenze * TausendstelJeEuro);
// A product this near a half may round otherwise in FormatBetrag's 15 digits.
constexpr double HalbNaehe = 1e-4;

// A positive cost's text is FormatBetrag's with three decimals: its thousandths. Far from a
// half thousandth, rounding the product × 1000 is what FormatBetrag's 15 significant digits
// give. Returns -1 where FormatBetrag must decide.
std::int64_t Tausendstel(double kosten) {
    const double x = kosten * TausendstelJeEuro;
    if (x > 0 && x < SchnellGrenze) {
        const auto ganz = static_cast<std::int64_t>(x);
        const double bruch = x - static_cast<double>(ganz);
        if (bruch < 0.5 - HalbNaehe || bruch > 0.5 + HalbNaehe)
            return ganz + (bruch > 0.5 ? 1 : 0);
    }
    return -1;
}

// "euros.ddd" of a whole number of thousandths (not negative), written into the cell.
void TausendstelSchreiben(TZellenText& zelle, std::uint64_t tausendstel) {
    const std::uint64_t euro = tausendstel / 1000;
    std::size_t stellen = 1;
    for (std::uint64_t rest = euro; rest >= 10; rest /= 10)
        ++stellen;
    char* text = zelle.Neu(stellen + 1 + KostenStellen);
    text = std::to_chars(text, text + stellen, euro).ptr;
    const auto rest = static_cast<int>(tausendstel % 1000);
    *text++ = '.';
    *text++ = static_cast<char>('0' + rest / 100);
    *text++ = static_cast<char>('0' + rest / 10 % 10);
    *text = static_cast<char>('0' + rest % 10);
}

// The sort key of a cost: the amount its text reads as, in thousandths, so that equal texts
// are equal costs. Past SchluesselGrenze the amount's bits instead: those of a number >= 0
// order as the number, and from one euro on they lie far above any such count.
std::uint64_t SortierSchluessel(double kosten) {
    const std::int64_t tausendstel = Tausendstel(kosten);
    if (tausendstel >= 0)
        return static_cast<std::uint64_t>(tausendstel);
    const double betrag = Dezimalzahl(FormatBetrag(kosten, KostenStellen));
    if (betrag < SchluesselGrenze)
        return static_cast<std::uint64_t>(std::llround(betrag * TausendstelJeEuro));
    return std::bit_cast<std::uint64_t>(betrag);
}

// The cost text: a key in thousandths is the text's digits, so only the largest amounts
// are written again.
void KostenSchreiben(TZellenText& zelle, std::uint64_t schluessel, double kosten) {
    if (schluessel < TausendstelGrenze)
        TausendstelSchreiben(zelle, schluessel);
    else
        zelle.Setzen(FormatBetrag(kosten, KostenStellen));
}

// "prefix" + short increment text (TaktText of the code), lined up by the prefix's length,
// written into the cell; the prefix alone when increments are not shown.
void TaktSpalteSchreiben(TZellenText& spalte, std::string_view netzvorwahl, std::string_view kurz,
                         bool taktung) {
    if (!taktung) {
        spalte.Setzen(netzvorwahl);
        return;
    }
    // The short form's leading blanks line codes up behind a five-character prefix.
    std::size_t luecke = 0; // blanks between the two
    switch (netzvorwahl.size()) {
    case 6:
        kurz.remove_prefix(std::min<std::size_t>(2, kurz.size()));
        break;
    case 7:
        kurz.remove_prefix(std::min<std::size_t>(4, kurz.size()));
        break;
    case 8:
    case 9:
    case 10:
        luecke = 1;
        break;
    default:
        break;
    }
    char* text = spalte.Neu(netzvorwahl.size() + luecke + kurz.size());
    text = std::copy(netzvorwahl.begin(), netzvorwahl.end(), text);
    text = std::fill_n(text, luecke, ' ');
    std::copy(kurz.begin(), kurz.end(), text);
}

// The Takt texts of one table (short or long form), each code looked up once; rows refer
// to them by number.
class TTaktTexte {
public:
    explicit TTaktTexte(bool langform) : Langform(langform) {}

    int Nummer(const std::string& takt) {
        for (std::size_t n = 0; n < Texte.size(); ++n)
            if (Texte[n].first == takt)
                return static_cast<int>(n);
        Texte.emplace_back(takt, TaktText(takt, Langform));
        return static_cast<int>(Texte.size()) - 1;
    }
    const std::string& operator[](int nummer) const {
        return Texte[static_cast<std::size_t>(nummer)].second;
    }

private:
    bool Langform;
    std::vector<std::pair<std::string, std::string>> Texte;
};

// A priced provider, in list order.
struct TPreis {
    std::uint64_t Schluessel; // SortierSchluessel of the cost
    double Kosten;
    int Index; // position in the provider list
    int Takt;  // number of its Takt text
};

// The sort runs over the keys one byte at a time, lowest first.
constexpr int ZiffernBits = 8;
constexpr std::size_t Ziffern = std::size_t{1} << ZiffernBits;
constexpr int Stellen = 64 / ZiffernBits;

std::size_t Ziffer(std::uint64_t schluessel, int stelle) {
    return (schluessel >> (stelle * ZiffernBits)) & (Ziffern - 1);
}

struct TSortierZeile {
    std::uint64_t Schluessel;
    std::uint32_t Preis; // position in the price list
};

// The prices in table order. Cheapest first; of two equal costs the provider later in the
// list stands above, as if each row were inserted before the first one of equal or greater
// cost. The prices come in list order, so this is a stable sort by key of them taken last
// first: a radix sort, byte by byte from the lowest, over the bytes below the highest one
// in use.
std::vector<TSortierZeile> Reihenfolge(const std::vector<TPreis>& preise) {
    std::vector<TSortierZeile> zeilen(preise.size());
    std::uint64_t alle = 0;
    for (std::size_t p = 0; p < preise.size(); ++p) {
        zeilen[preise.size() - 1 - p] = {preise[p].Schluessel, static_cast<std::uint32_t>(p)};
        alle |= preise[p].Schluessel;
    }
    const int stellen = (std::bit_width(alle) + ZiffernBits - 1) / ZiffernBits;
    std::array<std::array<std::uint32_t, Ziffern>, Stellen> anzahl{};
    for (const TSortierZeile& z : zeilen)
        for (int stelle = 0; stelle < stellen; ++stelle)
            ++anzahl[static_cast<std::size_t>(stelle)][Ziffer(z.Schluessel, stelle)];
    std::vector<TSortierZeile> puffer(zeilen.size());
    for (int stelle = 0; stelle < stellen; ++stelle) {
        // Each byte value's first place: the count of all smaller ones.
        std::uint32_t davor = 0;
        for (std::uint32_t& n : anzahl[static_cast<std::size_t>(stelle)])
            davor += std::exchange(n, davor);
        for (const TSortierZeile& z : zeilen)
            puffer[anzahl[static_cast<std::size_t>(stelle)][Ziffer(z.Schluessel, stelle)]++] = z;
        zeilen.swap(puffer);
    }
    return zeilen;
}

// The rows, each made once in its place.
std::vector<TTabellenZeile> Zeilen(const std::vector<TPreis>& preise, const TAnbieter& liste,
                                   bool internet, bool taktung, const TTaktTexte& takte) {
    std::vector<TTabellenZeile> zeilen;
    zeilen.reserve(preise.size());
    for (const TSortierZeile& z : Reihenfolge(preise)) {
        const TPreis& preis = preise[z.Preis];
        const TAnbieterDaten& rec = liste.Eintrag(preis.Index);
        // Each text written in its place (TZellenText::Neu); the row is made member by member,
        // which leaves out zeroing it whole first.
        zeilen.push_back(
            {.Name = {}, .Takt = {}, .Kosten = {}, .Internet = internet, .Anbieter = preis.Index});
        TTabellenZeile& zeile = zeilen.back();
        if (internet) {
            zeile.Name.Setzen(AnzeigeName(rec));
            zeile.Takt.Setzen(takte[preis.Takt]);
        } else {
            zeile.Name.Setzen(rec.Name.view());
            TaktSpalteSchreiben(zeile.Takt, rec.Netzvorwahl.view(), takte[preis.Takt], taktung);
        }
        KostenSchreiben(zeile.Kosten, preis.Schluessel, preis.Kosten);
    }
    return zeilen;
}

// Zone list item to tariff line; an empty selection takes the item of the last line.
void ZoneUebernehmen(int& tarifbereich, bool auslandBox, int letzteZone, TParameter& par,
                     bool& internetModus) {
    if (tarifbereich < 0)
        tarifbereich = par.Tarifindex + 1;
    par.Tarifindex = TarifindexAusBereich(tarifbereich);
    internetModus = tarifbereich == letzteZone && !auslandBox;
}

} // namespace

TTabelle TabelleBerechnen(const TTabellenEingaben& eingaben, TParameter& par, int letzteZone,
                          const TDatenbestand& daten, const IUhr& uhr) {
    TTabelle tabelle;
    par.Stunde = eingaben.Stunde;
    par.Tag = eingaben.Tag;
    tabelle.Tarifbereich = eingaben.Tarifbereich;
    ZoneUebernehmen(tabelle.Tarifbereich, eingaben.AuslandBox, letzteZone, par,
                    tabelle.InternetModus);
    par.Dauer = eingaben.Dauer;
    par.Land = eingaben.Land;

    const TZeitpunkt jetzt = uhr.Jetzt();
    const std::string zeit =
        eingaben.EchtzeitBox ? jetzt.ZeitText() : std::to_string(par.Stunde) + ":00:00";
    const bool ausland = par.Ausland;
    const bool internet = !ausland && par.Tarifindex == letzteZone;
    // Real time: weekend prices on holidays; Sunday tables in the foreign and internet views.
    if (eingaben.EchtzeitBox) {
        if (IstFeiertag(jetzt)) {
            par.Tag = TagWochenende;
            tabelle.TagAufWochenende = true;
        }
        if ((ausland || internet) && jetzt.Wochentag() == WochentagSonntag)
            par.Tag = TagSonntag;
    }

    const TAnbieter& liste = daten.Liste(internet);
    if (ausland)
        par.Tarifindex = TarifindexFern;
    if (internet && !liste.IrgendeinerAktiv()) {
        tabelle.KeineInternetanbieter = true;
        par.Echtzeit = false;
        return tabelle;
    }
    std::vector<TPreis> preise;
    preise.reserve(static_cast<std::size_t>(liste.Count()));
    TTaktTexte takte(internet);
    for (int i = 0; i < liste.Count(); ++i) {
        if (!ausland)
            AnbieterVorladen(liste, i, par);
        if (!liste.IsAktiv(i))
            continue;
        const TAnbieterDaten& rec = liste.Eintrag(i);
        try {
            double kosten = 0;
            int takt = 0;
            if (ausland) {
                // The foreign cost leaves the country's Takt code in its own copy.
                TAnbieterDaten kopie = AuslandKopie(rec);
                kosten =
                    KostenAusland(zeit, kopie, par, daten.Laender, daten.Festnetz.Count(), uhr);
                takt = takte.Nummer(kopie.AuslandTakt);
            } else if (internet) {
                par.Tarifindex = 0;
                kosten = KostenInland(zeit, par, rec, uhr);
                takt = takte.Nummer(rec.Tarife.at(0).Takt);
            } else {
                kosten = KostenInland(zeit, par, rec, uhr);
                takt = takte.Nummer(rec.Tarife.at(static_cast<std::size_t>(par.Tarifindex)).Takt);
            }
            if (kosten > 0)
                preise.push_back({SortierSchluessel(kosten), kosten, i, takt});
        } catch (const EConvertError& e) {
            tabelle.Fehler.push_back(std::string(EConvertError::ClassName) + " bei " + rec.Name +
                                     ": " + e.what());
        }
    }
    tabelle.Zeilen = Zeilen(preise, liste, internet, par.Taktung, takte);
    return tabelle;
}

TZellenText TaktSpalte(const std::string& netzvorwahl, const std::string& takt, bool taktung) {
    TZellenText spalte;
    TaktSpalteSchreiben(spalte, netzvorwahl, taktung ? TaktText(takt, false) : std::string(),
                        taktung);
    return spalte;
}

std::string Waehlvorwahl(std::string_view taktSpalte) {
    const std::string_view vor = taktSpalte.substr(0, taktSpalte.find('-'));
    const auto anfang = vor.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    // A seven-character prefix loses the short form's dash ("0190023    180/180"), so
    // the prefix also ends at the first blank: prefixes hold none.
    return std::string(vor.substr(anfang, vor.find(' ', anfang) - anfang));
}

std::string AnwendungsTitelText(const std::vector<TTabellenZeile>& zeilen, int tarifindex,
                                bool minimiert) {
    if (minimiert || tarifindex == 0 || zeilen.empty())
        return std::string(ProgrammName) + " " + ProgrammVersion;
    return Waehlvorwahl(zeilen.front().Takt) + " --- \x80 " + zeilen.front().Kosten.str();
}

TZeilenFarbe ZeilenFarbe(int zeile, const std::vector<TTabellenZeile>& zeilen, bool farbig,
                         int tarifindex, int letzteZone) {
    if (!farbig || tarifindex == letzteZone || zeile < 1)
        return TZeilenFarbe::Standard;
    // The last Telekom row counts; without one no row lies below it.
    int telekom = static_cast<int>(zeilen.size()) + 1;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].Name == TelekomName)
            telekom = static_cast<int>(i) + 1;
    if (zeile > telekom)
        return TZeilenFarbe::Rot;
    if (zeile == telekom)
        return TZeilenFarbe::Fuchsia;
    return zeile <= 3 ? TZeilenFarbe::Limone : TZeilenFarbe::Gelb;
}

std::vector<std::size_t> SpaltenReihenfolge(const std::vector<TTabellenZeile>& zeilen, int spalte) {
    const auto text = [&](std::size_t i) -> std::string_view {
        const TTabellenZeile& z = zeilen[i];
        return spalte == 0 ? z.Name : spalte == 1 ? z.Takt : z.Kosten;
    };
    std::vector<std::size_t> reihenfolge(zeilen.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), std::size_t{0});
    // Ordinal: bytes compared as unsigned, so "10.000" sorts before "2.000".
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](std::size_t a, std::size_t b) {
        const std::string_view x = text(a), y = text(b);
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
    });
    return reihenfolge;
}

void NachSpalteSortieren(std::vector<TTabellenZeile>& zeilen, int spalte) {
    std::vector<TTabellenZeile> sortiert;
    sortiert.reserve(zeilen.size());
    for (std::size_t i : SpaltenReihenfolge(zeilen, spalte))
        sortiert.push_back(std::move(zeilen[i]));
    zeilen = std::move(sortiert);
}

} // namespace brisomat
