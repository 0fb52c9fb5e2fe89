#include "report/evaluation.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "tariff/call_cost.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>

namespace brisomat {
namespace {

constexpr int KostenStellen = 3;
constexpr int KostenGanzeStellen = 3; // "000.139"
constexpr int ZonenMobil[] = {3, 4, 5, 6};
constexpr int ZoneNah = 0;
constexpr int ZoneInternet = 0;
constexpr std::size_t AnzahlMaxLaenge = 2; // the count field holds two characters
// Costs below this have the cost text's fixed width of three integer digits.
constexpr double KostenFesteBreiteBis = 999.999;
// More than any difference rounding to three decimals can make between two amounts.
constexpr double Rundungsabstand = 0.002;

// Case folding of Windows-1252 letters, ASCII and accented alike (× and ÷ are no letters).
constexpr std::array<unsigned char, 256> Kleinbuchstaben = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 0x20);
    t[0x8A] = 0x9A; // Š
    t[0x8C] = 0x9C; // Œ
    t[0x8E] = 0x9E; // Ž
    t[0x9F] = 0xFF; // Ÿ
    return t;
}();

// Lines compared as text without regard to letter case: the fixed-width cost leads, so
// this orders by cost, then name, prefix and increments.
int TextVergleich(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Kleinbuchstaben[static_cast<unsigned char>(a[i])];
        const unsigned char y = Kleinbuchstaben[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

struct TKandidat {
    std::string Zeile;
    int Anbieter; // of two lines equal but for case, the first provider's stays
};

bool Vor(const TKandidat& a, const TKandidat& b) {
    const int v = TextVergleich(a.Zeile, b.Zeile);
    return v != 0 ? v < 0 : a.Anbieter < b.Anbieter;
}

// A provider's cost in one hour.
struct TKosten {
    double Betrag;
    int Anbieter;
};

const std::string& TaktDerZone(const TAnbieterDaten& rec, int tarifindex);

// What follows the cost in a provider's result line: "#", name, "#", prefix, "#", Takt.
// The same for every hour of a block, so made once, when the provider's line is first
// needed: most providers never rank among the lines written.
class TEndungen {
public:
    TEndungen() = default;
    TEndungen(const TFestnetzAnbieter& liste, int anbieterzahl, int tarifindex)
        : Liste(&liste), Tarifindex(tarifindex), Fertig(static_cast<std::size_t>(anbieterzahl)) {}

    const std::string& operator[](std::size_t i) const {
        std::string& endung = Fertig[i];
        if (endung.empty()) {
            const TAnbieterDaten& rec = Liste->Eintrag(static_cast<int>(i));
            const std::string& takt = TaktDerZone(rec, Tarifindex);
            endung.reserve(3 + rec.Name.size() + rec.Netzvorwahl.size() + takt.size());
            endung.append(1, '#').append(rec.Name.view()).append(1, '#');
            endung.append(rec.Netzvorwahl.view()).append(1, '#').append(takt);
        }
        return endung;
    }

private:
    const TFestnetzAnbieter* Liste = nullptr;
    int Tarifindex = 0;
    mutable std::vector<std::string> Fertig; // an ending is never empty once made
};

std::vector<TKandidat> Zeilen(std::vector<TKosten>::const_iterator von,
                              std::vector<TKosten>::const_iterator bis, const TEndungen& endungen) {
    std::vector<TKandidat> zeilen;
    zeilen.reserve(static_cast<std::size_t>(bis - von));
    for (auto k = von; k != bis; ++k)
        zeilen.push_back({FormatBetrag(k->Betrag, KostenStellen, KostenGanzeStellen) +
                              endungen[static_cast<std::size_t>(k->Anbieter)],
                          k->Anbieter});
    return zeilen;
}

// The first `gesucht` distinct lines in order. False when fewer were found or duplicates
// took places on the way: lines not given might then belong among them.
bool Ordnen(std::vector<TKandidat>& zeilen, std::size_t gesucht,
            std::vector<std::string>& ergebnis) {
    std::sort(zeilen.begin(), zeilen.end(), Vor);
    bool doppelt = false;
    for (const TKandidat& z : zeilen) {
        if (ergebnis.size() == gesucht)
            break;
        if (!ergebnis.empty() && TextVergleich(ergebnis.back(), z.Zeile) == 0)
            doppelt = true;
        else
            ergebnis.push_back(z.Zeile);
    }
    return !doppelt && ergebnis.size() == gesucht;
}

// Costs whose text has the fixed width "000.000": among these the text order is the order
// of the rounded amounts.
bool FesteBreite(const std::vector<TKosten>& kosten) {
    return std::all_of(kosten.begin(), kosten.end(), [](const TKosten& k) {
        return k.Betrag >= 0 && k.Betrag < KostenFesteBreiteBis;
    });
}

// The first `grenze` distinct lines of the hour in order (all of them for a limit of 0).
// Only these are written or compared. Lines are made only for the cheapest providers: a
// cost more than a rounding step above the grenze-th cheapest cannot sort before it.
std::vector<std::string> ErsteZeilen(std::vector<TKosten> kosten, const TEndungen& endungen,
                                     int grenze) {
    const std::size_t gesucht = grenze > 0 ? static_cast<std::size_t>(grenze) : kosten.size();
    std::vector<std::string> ergebnis;
    if (gesucht < kosten.size() && FesteBreite(kosten)) {
        const auto nachBetrag = [](const TKosten& a, const TKosten& b) {
            return a.Betrag < b.Betrag;
        };
        std::nth_element(kosten.begin(), kosten.begin() + static_cast<long>(gesucht) - 1,
                         kosten.end(), nachBetrag);
        const double schwelle = kosten[gesucht - 1].Betrag + Rundungsabstand;
        const auto ende = std::partition(kosten.begin(), kosten.end(),
                                         [&](const TKosten& k) { return k.Betrag <= schwelle; });
        std::vector<TKandidat> kandidaten = Zeilen(kosten.begin(), ende, endungen);
        if (Ordnen(kandidaten, gesucht, ergebnis))
            return ergebnis;
        ergebnis.clear();
    }
    std::vector<TKandidat> alle = Zeilen(kosten.begin(), kosten.end(), endungen);
    Ordnen(alle, gesucht, ergebnis);
    return ergebnis;
}

const std::string& TaktDerZone(const TAnbieterDaten& rec, int tarifindex) {
    if (tarifindex < 0 || tarifindex >= static_cast<int>(rec.Tarife.size()))
        throw EConvertError("Tariff line " + std::to_string(tarifindex) + " does not exist");
    return rec.Tarife[static_cast<std::size_t>(tarifindex)].Takt;
}

// The line endings of the selected providers among the first `anbieterzahl`; a selected
// provider without the block's tariff line fails here, before any cost.
TEndungen Endungen(const TFestnetzAnbieter& liste, int anbieterzahl, int tarifindex) {
    for (int i = 0; i < anbieterzahl; ++i)
        if (const TAnbieterDaten& rec = liste.Eintrag(i); rec.Aktiv)
            TaktDerZone(rec, tarifindex);
    return {liste, anbieterzahl, tarifindex};
}

// The hours in which a provider's cost may differ from the hour before (bit h).
std::uint32_t EigeneWechsel(const TAuswertungsDaten& daten, const TAnbieterDaten& rec,
                            const TParameter& par, TBerechnungsart art) {
    return art == TBerechnungsart::Ausland
               ? StundenwechselAusland(rec, par, daten.Laender, daten.Festnetz.Count())
               : StundenwechselStunde(rec, par);
}

// The costs of the selected providers, by hour: each provider priced at hour 0 and at the
// hours its own price changes, the hours between keeping its cost. `Wechsel` holds every
// hour in which some cost may change.
struct TStundenkosten {
    struct TAnbieterkosten {
        int Anbieter;
        std::uint32_t Stunden;  // the hours priced, bit h; bit 0 always
        std::size_t Erster = 0; // the hour 0 cost's place in `Betraege`
    };
    std::vector<TAnbieterkosten> Anbieter;
    std::vector<double> Betraege; // the priced hours of each provider in turn
    std::uint32_t Wechsel = 0;

    // The costs of one hour; a cost of exactly 0 means no offer. A provider costs what it
    // cost in the last hour priced.
    std::vector<TKosten> Stunde(int h) const {
        const std::uint32_t bis = (2U << h) - 1;
        std::vector<TKosten> kosten;
        kosten.reserve(Anbieter.size());
        for (const TAnbieterkosten& a : Anbieter) {
            const auto gepreist = static_cast<std::size_t>(std::popcount(a.Stunden & bis));
            if (const double betrag = Betraege[a.Erster + gepreist - 1]; betrag != 0)
                kosten.push_back({betrag, a.Anbieter});
        }
        return kosten;
    }
};

// The first failure in the order hour by hour, provider by provider, in which the hours
// are priced: that is the one raised.
struct TErsterFehler {
    int Stunde = StundenProTag;
    std::exception_ptr Fehler;

    void Merken(int stunde) {
        if (stunde < Stunde) {
            Stunde = stunde;
            Fehler = std::current_exception();
        }
    }
};

// The hourly cost only reads the record; the foreign cost changes its record, so it gets a
// copy of its own whose AuslandTakt is reset to the list's before every call.
TStundenkosten StundenBerechnen(const TAuswertungsDaten& daten, TParameter par, int anbieterzahl,
                                TBerechnungsart art) {
    TStundenkosten ergebnis;
    if (art == TBerechnungsart::Internet)
        return ergebnis;
    TAnbieterDaten kopie;
    std::array<std::string, StundenProTag> zeiten;
    if (art == TBerechnungsart::Ausland)
        for (int h = 0; h < StundenProTag; ++h)
            zeiten[static_cast<std::size_t>(h)] = std::to_string(h) + ":00:00";
    TErsterFehler erster;
    for (int i = 0; i < anbieterzahl; ++i) {
        if (art == TBerechnungsart::Inland)
            AnbieterVorladen(daten.Festnetz, i, par);
        const TAnbieterDaten& rec = daten.Festnetz.Eintrag(i);
        if (!rec.Aktiv)
            continue;
        const std::uint32_t wechsel = EigeneWechsel(daten, rec, par, art);
        ergebnis.Wechsel |= wechsel;
        if (art == TBerechnungsart::Ausland)
            kopie = AuslandKopie(rec);
        const std::uint32_t stunden = wechsel | 1U;
        ergebnis.Anbieter.push_back({i, stunden, ergebnis.Betraege.size()});
        for (int h = 0; h < StundenProTag; ++h) {
            if (!((stunden >> h) & 1U))
                continue;
            par.Stunde = h;
            try {
                if (art == TBerechnungsart::Inland) {
                    ergebnis.Betraege.push_back(KostenStunde(rec, par));
                } else {
                    kopie.AuslandTakt = rec.AuslandTakt;
                    ergebnis.Betraege.push_back(KostenAusland(zeiten[static_cast<std::size_t>(h)],
                                                              kopie, par, daten.Laender,
                                                              daten.Festnetz.Count(), daten.Uhr));
                }
            } catch (...) {
                erster.Merken(h);
                break;
            }
        }
    }
    if (erster.Fehler)
        std::rethrow_exception(erster.Fehler);
    return ergebnis;
}

// The hour folds into the last written one when its first lines, as many as the count, the
// hour and the last written hour have, equal those of the last written hour.
bool StundeFaellt(const std::vector<std::string>& stunde, const std::vector<std::string>& bezug,
                  int anzahl) {
    if (stunde.empty() || bezug.empty())
        return false;
    std::size_t k = std::min(stunde.size(), bezug.size());
    if (anzahl > 0)
        k = std::min(k, static_cast<std::size_t>(anzahl));
    return std::equal(stunde.begin(), stunde.begin() + static_cast<long>(k), bezug.begin());
}

void Anhaengen(TAuswertungsliste& ziel, const TAuswertungsliste& teil) {
    ziel.insert(ziel.end(), teil.begin(), teil.end());
}

bool Leer(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

namespace {

// The lines of the selected providers among the first `anbieterzahl` for the day type.
TAuswertungsliste StundenAuswerten(const TAuswertungsDaten& daten, const TParameter& par,
                                   int anbieterzahl, int anzahl, TBerechnungsart art,
                                   const TEndungen& endungen) {
    const TStundenkosten kosten = StundenBerechnen(daten, par, anbieterzahl, art);
    TAuswertungsliste ergebnis;
    std::vector<std::string> bezug;
    std::vector<std::string> stunde;
    for (int h = 0; h < StundenProTag; ++h) {
        // An hour in which no provider's price changes ranks as the hour before it.
        if (h == 0 || ((kosten.Wechsel >> h) & 1U))
            stunde = ErsteZeilen(kosten.Stunde(h), endungen, anzahl);
        if (h > 0 && StundeFaellt(stunde, bezug, anzahl))
            continue;
        bezug = stunde;
        // Only an hour with results lowers the count; an empty one would end every later
        // hour's list.
        if (!stunde.empty() && static_cast<int>(stunde.size()) < anzahl)
            anzahl = static_cast<int>(stunde.size());
        ergebnis.push_back(KennungStunde + std::to_string(h));
        Anhaengen(ergebnis, stunde);
    }
    return ergebnis;
}

TEndungen BlockEndungen(const TAuswertungsDaten& daten, const TParameter& par, int anbieterzahl,
                        TBerechnungsart art) {
    return art == TBerechnungsart::Internet
               ? TEndungen{}
               : Endungen(daten.Festnetz, anbieterzahl, par.Tarifindex);
}

} // namespace

TAuswertungsliste Auswerten(const TAuswertungsDaten& daten, TParameter par, int anbieterzahl,
                            int anzahl, TBerechnungsart art) {
    anbieterzahl = std::clamp(anbieterzahl, 0, daten.Festnetz.Count());
    return StundenAuswerten(daten, par, anbieterzahl, anzahl, art,
                            BlockEndungen(daten, par, anbieterzahl, art));
}

TAuswertungsliste ZeitraumAuswerten(const TAuswertungsDaten& daten, TParameter par,
                                    TBerechnungsart art, TZeitraum zeitraum, int anzahl) {
    const int anbieterzahl = daten.Festnetz.Count();
    TAuswertungsliste liste;
    // The line endings are the same for both day types.
    const TEndungen endungen = BlockEndungen(daten, par, anbieterzahl, art);
    const auto stunden = [&](int tag) {
        par.Tag = tag;
        return StundenAuswerten(daten, par, anbieterzahl, anzahl, art, endungen);
    };
    const auto tagesart = [&](int tag, const TAuswertungsliste& teil) {
        liste.push_back(tag != TagWerktag ? TagesartWochenende : TagesartWerktag);
        Anhaengen(liste, teil);
    };
    switch (zeitraum) {
    case TZeitraum::Jetzt:
        tagesart(par.Tag, stunden(par.Tag));
        break;
    case TZeitraum::MontagFreitag:
        tagesart(TagWerktag, stunden(TagWerktag));
        break;
    case TZeitraum::Wochenende:
        tagesart(TagWochenende, stunden(TagWochenende));
        break;
    case TZeitraum::GanzeWoche: {
        const TAuswertungsliste werktage = stunden(TagWerktag);
        tagesart(TagWerktag, werktage);
        liste.push_back(std::string(1, KennungBlock));
        // A foreign call costs the same on every day type: the weekend repeats the working
        // days' hours.
        tagesart(TagWochenende,
                 art == TBerechnungsart::Ausland ? werktage : stunden(TagWochenende));
        break;
    }
    }
    return liste;
}

TAuswertungsliste AuswertungErstellen(const TAuswertungsDaten& daten, const TParameter& par,
                                      const TAuswertungsOptionen& optionen) {
    TParameter rechnung = par; // one record: a zone set for a block stays for the next
    rechnung.Dauer = optionen.Dauer;
    const int anzahl = StrToInt(optionen.Anzahl);
    TAuswertungsliste liste{optionen.Anzahl};
    const auto block = [&](const std::string& label, int zone, TBerechnungsart art) {
        liste.push_back(label);
        rechnung.Tarifindex = zone;
        Anhaengen(liste, ZeitraumAuswerten(daten, rechnung, art, optionen.Zeitraum, anzahl));
    };
    if (optionen.Ortsgespraech)
        block(BlockOrt, TarifindexOrt, TBerechnungsart::Inland);
    if (optionen.Nahbereich)
        block(BlockNah, ZoneNah, TBerechnungsart::Inland);
    if (optionen.Ferngespraech)
        block(BlockFern, TarifindexFern, TBerechnungsart::Inland);
    if (optionen.Mobilfunk)
        for (const int zone : ZonenMobil)
            block(BlockMobil + std::to_string(zone), zone, TBerechnungsart::Inland);
    if (optionen.Internet)
        block(BlockInternet, ZoneInternet, TBerechnungsart::Internet);
    if (optionen.Ausland) {
        // The foreign block keeps the last zone's Takt: the foreign cost does not read it.
        liste.push_back(BlockAusland + optionen.Landname);
        if (optionen.LaenderauswahlLeer) {
            rechnung.Land = optionen.Land;
            Anhaengen(liste, ZeitraumAuswerten(daten, rechnung, TBerechnungsart::Ausland,
                                               optionen.Zeitraum, anzahl));
        }
    }
    return liste;
}

TTarifzeile TarifzeileLesen(const std::string& zeile) {
    // Cost, name and prefix end at the first three "#"; a missing "#" leaves the later
    // fields empty.
    std::array<std::string, 4> felder;
    std::size_t anfang = 0;
    for (std::size_t f = 0; f < 3 && anfang != std::string::npos; ++f) {
        const auto ende = zeile.find('#', anfang);
        felder[f] = zeile.substr(anfang, ende == std::string::npos ? ende : ende - anfang);
        anfang = ende == std::string::npos ? ende : ende + 1;
    }
    if (anfang != std::string::npos)
        felder[3] = zeile.substr(anfang);
    TTarifzeile t;
    t.Kosten = StrToFloat(felder[0]);
    t.Name = felder[1];
    t.Netzvorwahl = felder[2];
    t.Takt = felder[3];
    const auto p = t.Takt.find('#');
    if (p != std::string::npos)
        t.Takt[p] = '/';
    return t;
}

std::string Bereichsname(const std::string& label) {
    static const std::array<std::pair<const char*, const char*>, 4> mobil{{
        {"Mobilfunk+3", "T-Mobile"},
        {"Mobilfunk+4", "Vodafone"},
        {"Mobilfunk+5", "E-Plus"},
        {"Mobilfunk+6", "o2-Genion"},
    }};
    for (const auto& [kennung, name] : mobil)
        if (label == kennung)
            return name;
    if (label.find('#') != std::string::npos && TextVor("#", label) == "Ausland")
        return TextNach("#", label);
    return label;
}

TDauerPruefung DauerPruefen(const std::string& stunden, const std::string& minuten,
                            const std::string& sekunden) {
    TDauerPruefung p;
    if (Leer(stunden) || Leer(minuten) || Leer(sekunden)) {
        p.Fehler = "Die Gespr\xE4"
                   "chsdauer ist unvollst\xE4ndig: Stunden, Minuten und "
                   "Sekunden m\xFCssen angegeben sein.";
        return p;
    }
    try {
        p.Sekunden = DauerInSekunden(stunden, minuten, sekunden);
    } catch (const EConvertError&) {
        p.Fehler = "Die Gespr\xE4"
                   "chsdauer \"" +
                   stunden + ":" + minuten + ":" + sekunden +
                   "\" ist keine Angabe aus ganzen Zahlen.";
        return p;
    }
    if (p.Sekunden < 0) {
        p.Sekunden = 0;
        p.Fehler = "Die Gespr\xE4"
                   "chsdauer darf nicht negativ sein.";
        return p;
    }
    if (p.Sekunden == 0) {
        p.Sekunden = ErsatzDauer;
        p.Erhoeht = true;
    }
    return p;
}

std::string AnzahlPruefen(const std::string& text, int zeilenzahl) {
    std::string anzahl = text;
    std::int64_t wert = 0;
    if (anzahl.size() == AnzahlMaxLaenge && TryStrToInt64(anzahl, wert) && wert > zeilenzahl)
        anzahl = std::to_string(zeilenzahl);
    if (anzahl.empty() || (TryStrToInt64(anzahl, wert) && wert == 0))
        anzahl = "1";
    return anzahl;
}

} // namespace brisomat
