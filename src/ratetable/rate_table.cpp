#include "ratetable/rate_table.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "data/version.hpp"
#include "ratetable/holidays.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/tariff_fields.hpp"

#include <algorithm>
#include <numeric>

namespace brisomat {
namespace {

constexpr int KostenStellen = 3;
constexpr double TausendstelJeEuro = 1000;
// Below this the product × 1000 keeps far more than the digits that decide the rounding.
constexpr double SchnellGrenze = 1e9;
// A product this near a half may round otherwise in FormatBetrag's 15 digits.
constexpr double HalbNaehe = 1e-4;
// How many providers ahead the recompute fetches a record's numbers.
constexpr int Vorlauf = 4;

// A positive cost as FormatBetrag writes it with three decimals, and the text read back. Far
// from a half thousandth, rounding the product × 1000 is what FormatBetrag's 15 significant
// digits give, and the text need not be read: thousandths / 1000 is the number it reads as.
struct TKostenText {
    std::string Text;
    double Betrag;
};

TKostenText KostenText(double kosten) {
    const double x = kosten * TausendstelJeEuro;
    if (x > 0 && x < SchnellGrenze) {
        const auto ganz = static_cast<std::int64_t>(x);
        const double bruch = x - static_cast<double>(ganz);
        if (bruch < 0.5 - HalbNaehe || bruch > 0.5 + HalbNaehe) {
            const std::int64_t tausendstel = ganz + (bruch > 0.5 ? 1 : 0);
            std::string bruchteil = std::to_string(tausendstel % 1000);
            bruchteil.insert(0, 3 - bruchteil.size(), '0');
            return {std::to_string(tausendstel / 1000) + "." + bruchteil,
                    static_cast<double>(tausendstel) / TausendstelJeEuro};
        }
    }
    std::string text = FormatBetrag(kosten, KostenStellen);
    const double betrag = Dezimalzahl(text);
    return {std::move(text), betrag};
}

// The short Takt texts of one table, each code looked up once.
class TKurzTakte {
public:
    const std::string& operator()(const std::string& takt) {
        for (const auto& [code, kurz] : Texte)
            if (code == takt)
                return kurz;
        return Texte.emplace_back(takt, TaktText(takt, false)).second;
    }

private:
    std::vector<std::pair<std::string, std::string>> Texte;
};

struct TSortierZeile {
    double Betrag;     // the cost text read back: equal when equal to three decimals
    int Index;         // position in the provider list
    std::size_t Zeile; // the row, in the order the rows were made
};

// Cheapest first; of two equal costs the provider later in the list stands above, as if
// each row were inserted before the first one of equal or greater cost.
std::vector<TTabellenZeile> Einsortieren(std::vector<TSortierZeile>& schluessel,
                                         std::vector<TTabellenZeile>& zeilen) {
    std::sort(schluessel.begin(), schluessel.end(),
              [](const TSortierZeile& a, const TSortierZeile& b) {
                  return a.Betrag != b.Betrag ? a.Betrag < b.Betrag : a.Index > b.Index;
              });
    std::vector<TTabellenZeile> sortiert;
    sortiert.reserve(zeilen.size());
    for (const TSortierZeile& s : schluessel)
        sortiert.push_back(std::move(zeilen[s.Zeile]));
    return sortiert;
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
    std::vector<TSortierZeile> schluessel;
    std::vector<TTabellenZeile> zeilen;
    TKurzTakte kurzTakte;
    for (int i = 0; i < liste.Count(); ++i) {
        // The records lie far apart in memory: fetch the next ones' numbers meanwhile.
        if (!ausland) {
            if (i + 2 * Vorlauf < liste.Count())
                __builtin_prefetch(liste.Eintrag(i + 2 * Vorlauf).Tarifwerte.get());
            if (i + Vorlauf < liste.Count())
                TarifzeileVorladen(liste.Eintrag(i + Vorlauf), par);
        }
        if (!liste.IsAktiv(i))
            continue;
        const TAnbieterDaten& rec = liste.Eintrag(i);
        try {
            double kosten = 0;
            std::string takt;
            if (ausland) {
                // The foreign cost leaves the country's Takt code in its own copy.
                TAnbieterDaten kopie = AuslandKopie(rec);
                kosten =
                    KostenAusland(zeit, kopie, par, daten.Laender, daten.Festnetz.Count(), uhr);
                takt = TaktSpalteKurz(kopie.Netzvorwahl, kurzTakte(kopie.AuslandTakt), par.Taktung);
            } else if (internet) {
                par.Tarifindex = 0;
                kosten = KostenInland(zeit, par, rec, uhr);
                takt = TaktText(rec.Tarife.at(0).Takt, true);
            } else {
                kosten = KostenInland(zeit, par, rec, uhr);
                takt = TaktSpalteKurz(
                    rec.Netzvorwahl,
                    kurzTakte(rec.Tarife.at(static_cast<std::size_t>(par.Tarifindex)).Takt),
                    par.Taktung);
            }
            if (kosten > 0) {
                TKostenText text = KostenText(kosten);
                schluessel.push_back({text.Betrag, i, zeilen.size()});
                zeilen.push_back({internet ? AnzeigeName(rec) : rec.Name.str(), std::move(takt),
                                  std::move(text.Text), internet, i});
            }
        } catch (const EConvertError& e) {
            tabelle.Fehler.push_back(std::string(EConvertError::ClassName) + " bei " + rec.Name +
                                     ": " + e.what());
        }
    }
    tabelle.Zeilen = Einsortieren(schluessel, zeilen);
    return tabelle;
}

std::string TaktSpalte(const std::string& netzvorwahl, const std::string& takt, bool taktung) {
    return TaktSpalteKurz(netzvorwahl, taktung ? TaktText(takt, false) : std::string(), taktung);
}

std::string TaktSpalteKurz(const std::string& netzvorwahl, const std::string& kurz, bool taktung) {
    if (!taktung)
        return netzvorwahl;
    // The short form's leading blanks line codes up behind a five-character prefix.
    switch (netzvorwahl.size()) {
    case 6:
        return netzvorwahl + kurz.substr(std::min<std::size_t>(2, kurz.size()));
    case 7:
        return netzvorwahl + kurz.substr(std::min<std::size_t>(4, kurz.size()));
    case 8:
    case 9:
    case 10:
        return netzvorwahl + " " + kurz;
    default:
        return netzvorwahl + kurz;
    }
}

std::string Waehlvorwahl(const std::string& taktSpalte) {
    const std::string vor = TextVorOderGanz("-", taktSpalte);
    const auto anfang = vor.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    // A seven-character prefix loses the short form's dash ("0190023    180/180"), so
    // the prefix also ends at the first blank: prefixes hold none.
    return vor.substr(anfang, vor.find(' ', anfang) - anfang);
}

std::string AnwendungsTitelText(const std::vector<TTabellenZeile>& zeilen, int tarifindex,
                                bool minimiert) {
    if (minimiert || tarifindex == 0 || zeilen.empty())
        return std::string(ProgrammName) + " " + ProgrammVersion;
    return Waehlvorwahl(zeilen.front().Takt) + " --- \x80 " + zeilen.front().Kosten;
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
    const auto text = [&](std::size_t i) -> const std::string& {
        const TTabellenZeile& z = zeilen[i];
        return spalte == 0 ? z.Name : spalte == 1 ? z.Takt : z.Kosten;
    };
    std::vector<std::size_t> reihenfolge(zeilen.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), std::size_t{0});
    // Ordinal: bytes compared as unsigned, so "10.000" sorts before "2.000".
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(
            text(a).begin(), text(a).end(), text(b).begin(), text(b).end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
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
