#include "curves/meter.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "ratetable/holidays.hpp"
#include "ratetable/realtime.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/tariff_texts.hpp"

#include <algorithm>
#include <stdexcept>

namespace brisomat {
namespace {

constexpr int SekundenProMinute = 60;
constexpr int PreisStellen = 4;
constexpr int PreisStellenMindestens = 3;
constexpr int BetragAnzeigeStellen = 3; // as the rate table shows costs

// The per-minute prices of the call's hours, priced as the cost function prices the call:
// foreign calls on their country line, the rest on the zone's tariff line.
TPreisplan Preisplan(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec, int sekunden,
                     const TDatenbestand& daten, const IUhr& uhr) {
    // Second s is charged by hour 1 + (s − 1) / 3600 at the latest.
    const int stunden = 2 + std::max(sekunden, 0) / SekundenProStunde;
    TParameter par;
    par.Tag = anfrage.Tag;
    if (anfrage.Land >= 0) {
        par.Land = anfrage.Land;
        par.Tarifindex = TarifindexFern;
        TAnbieterDaten kopie = AuslandKopie(rec);
        return PreisplanAusland(anfrage.Zeit, kopie, par, daten.Laender, daten.Festnetz.Count(),
                                uhr, stunden);
    }
    par.Tarifindex = anfrage.Internet ? 0 : TarifindexAusBereich(anfrage.Tarifbereich);
    return PreisplanInland(anfrage.Zeit, par, rec, uhr, stunden);
}

// "18:00": the hour of the day at which hour k of the call begins.
std::string StundenText(const TPreisplan& plan, std::size_t k) {
    return Zweistellig((plan.Anfangsstunde + static_cast<int>(k)) % 24) + ":00";
}

std::string PreisWechselText(const std::string& ab, double alt, double neu) {
    return "ab " + ab + " " + MinutenpreisText(neu) + " statt " + MinutenpreisText(alt);
}

// "In 5 Minuten teurer: …": the minutes left to the rise, begun minutes counted.
std::string WarnText(int sekundenBisDahin, const std::string& wechsel) {
    const int minuten = std::max(1, (sekundenBisDahin + SekundenProMinute - 1) / SekundenProMinute);
    return "In " + std::to_string(minuten) + (minuten == 1 ? " Minute" : " Minuten") +
           " teurer: " + wechsel;
}

std::string BlockText(int laenge) {
    return "In " + std::to_string(BlockwarnungVorlauf) + " Sekunden beginnt der n\xe4" +
           "chste Takt (" + std::to_string(laenge) + " Sekunden)";
}

void GebuehrenEintragen(TZaehlerVerlauf& verlauf, int sekunden, const TZaehlerOptionen& optionen) {
    const std::vector<TGebuehrenpunkt> punkte = Gebuehrenpunkte(verlauf.JeSekunde);
    for (std::size_t i = 0; i < punkte.size() && punkte[i].Sekunden <= sekunden; ++i) {
        const int t = punkte[i].Sekunden - 1;
        verlauf.Ereignisse.push_back({t, TZaehlerArt::Gebuehr, punkte[i].Mikro, ""});
        if (!optionen.Blockwarnung || t < BlockwarnungVorlauf)
            continue;
        // The block this charge pays for lasts to the next charge; past the priced seconds
        // it lasts at least as long as they reach.
        const int naechste = i + 1 < punkte.size() ? punkte[i + 1].Sekunden
                                                   : static_cast<int>(verlauf.JeSekunde.size());
        const int laenge = naechste - punkte[i].Sekunden;
        if (laenge >= BlockwarnungAbSekunden)
            verlauf.Ereignisse.push_back({t - BlockwarnungVorlauf, TZaehlerArt::Block,
                                          verlauf.KostenBisher(t - BlockwarnungVorlauf),
                                          BlockText(laenge)});
    }
}

// The seconds a warning comes before a price rise; none when warnings are off.
int VorlaufSekunden(const TZaehlerOptionen& optionen) {
    return optionen.Warnen ? optionen.Vorlauf * SekundenProMinute : 0;
}

// Where one hour stretch of the cost function ends and the next begins: second t is the
// last one charged at hour k − 1's price.
int StundenEnde(const TPreisplan& plan, std::size_t k) {
    return plan.ErsterBlock + plan.ErsteStrecke + static_cast<int>(k - 1) * SekundenProStunde;
}

// A price event at second t when second t + 1 is charged at another price than second t,
// and its warning ahead of a rise; a rise after the call's end may be warned of within it.
void PreiseEintragen(TZaehlerVerlauf& verlauf, const TPreisplan& plan, int sekunden,
                     const TZaehlerOptionen& optionen) {
    const int vorlauf = VorlaufSekunden(optionen);
    for (std::size_t k = 1; k < plan.Minutenpreise.size(); ++k) {
        const int t = StundenEnde(plan, k);
        if (t - vorlauf >= sekunden)
            break;
        const double alt = plan.Minutenpreise[k - 1];
        const double neu = plan.Minutenpreise[k];
        if (Mikrobetrag(alt) == Mikrobetrag(neu))
            continue;
        const std::string wechsel = PreisWechselText(StundenText(plan, k), alt, neu);
        if (t < sekunden)
            verlauf.Ereignisse.push_back({t, TZaehlerArt::Preis, verlauf.KostenBisher(t), wechsel});
        if (!optionen.Warnen || neu < alt)
            continue;
        const int w = std::max(0, t - vorlauf);
        if (w < sekunden)
            verlauf.Ereignisse.push_back(
                {w, TZaehlerArt::Warnung, verlauf.KostenBisher(w), WarnText(t - w, wechsel)});
    }
}

} // namespace

std::int64_t TZaehlerVerlauf::KostenBisher(int sekunde) const {
    if (JeSekunde.empty())
        return 0;
    const auto d = std::min<std::size_t>(static_cast<std::size_t>(std::max(sekunde, 0)) + 1,
                                         JeSekunde.size() - 1);
    return JeSekunde[d];
}

int TZaehlerVerlauf::BisNaechsteGebuehr(int sekunde) const {
    for (std::size_t d = static_cast<std::size_t>(std::max(sekunde, 0)) + 2; d < JeSekunde.size();
         ++d)
        if (JeSekunde[d] > JeSekunde[d - 1])
            return static_cast<int>(d) - 1 - sekunde;
    return -1;
}

TZaehlerVerlauf ZaehlerBerechnen(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                 int sekunden, const TZaehlerOptionen& optionen,
                                 const TDatenbestand& daten, const IUhr& uhr) {
    TZaehlerVerlauf verlauf;
    // A block past the call's end is priced too, to know how long the last block lasts.
    verlauf.JeSekunde =
        KostenJeSekunde(anfrage, rec, sekunden + BlockwarnungAbSekunden, daten, uhr);
    GebuehrenEintragen(verlauf, sekunden, optionen);
    PreiseEintragen(verlauf,
                    Preisplan(anfrage, rec, sekunden + VorlaufSekunden(optionen), daten, uhr),
                    sekunden, optionen);
    std::stable_sort(verlauf.Ereignisse.begin(), verlauf.Ereignisse.end(),
                     [](const TZaehlerEreignis& a, const TZaehlerEreignis& b) {
                         return a.Sekunde != b.Sekunde ? a.Sekunde < b.Sekunde : a.Art < b.Art;
                     });
    return verlauf;
}

std::vector<std::string> PreissenkungHinweise(const std::vector<TTabellenZeile>& zeilen,
                                              int tarifbereich, int land,
                                              const TDatenbestand& daten, const TZeitpunkt& jetzt) {
    const TFesteUhr uhr(jetzt);
    std::vector<std::string> hinweise;
    for (const TTabellenZeile& zeile : zeilen) {
        std::string hinweis;
        try {
            hinweis = PreissenkungHinweis(
                GespraechsAnfrage(zeile.Internet, tarifbereich, land, jetzt),
                daten.Liste(zeile.Internet).Eintrag(zeile.Anbieter), daten, uhr);
        } catch (const EConvertError&) {
            // The table names this provider's error; the dialog just gives no hint.
        } catch (const std::out_of_range&) {
        }
        hinweise.push_back(std::move(hinweis));
    }
    return hinweise;
}

TVerlaufsAnfrage GespraechsAnfrage(bool internet, int tarifbereich, int land,
                                   const TZeitpunkt& jetzt) {
    TVerlaufsAnfrage anfrage;
    anfrage.Internet = internet;
    anfrage.Tarifbereich = internet ? TarifbereichInternet : tarifbereich;
    anfrage.Land = internet ? -1 : land;
    anfrage.Tag = IstFeiertag(jetzt) ? TagWochenende : EchtzeitStand(jetzt, true).Tag;
    anfrage.Zeit = jetzt.ZeitText();
    return anfrage;
}

int VergangeneSekunden(const TZeitpunkt& beginn, const TZeitpunkt& jetzt) {
    const auto sekunden = [](const TZeitpunkt& z) {
        return static_cast<long long>(TageSeitEpoche(z.Jahr, z.Monat, z.Tag)) * 86400 +
               z.Stunde * SekundenProStunde + z.Minute * SekundenProMinute + z.Sekunde;
    };
    return static_cast<int>(std::max(0LL, sekunden(jetzt) - sekunden(beginn)));
}

std::string ZaehlerAnzeige(const TZaehlerVerlauf& verlauf, int sekunde) {
    const int h = sekunde / SekundenProStunde;
    const int m = sekunde / SekundenProMinute % SekundenProMinute;
    std::string betrag = FormatBetrag(static_cast<double>(verlauf.KostenBisher(sekunde)) / 1e6,
                                      BetragAnzeigeStellen);
    betrag[betrag.find('.')] = ',';
    std::string text = "Gespr\xe4"
                       "ch " +
                       std::to_string(h) + ":" + Zweistellig(m) + ":" +
                       Zweistellig(sekunde % SekundenProMinute) + " \xb7 " + betrag + " \x80";
    const int naechste = verlauf.BisNaechsteGebuehr(sekunde);
    if (naechste > 0)
        text += " \xb7 n\xe4"
                "chster Takt in " +
                std::to_string(naechste) + " s";
    return text;
}

const char* ZaehlerArtName(TZaehlerArt art) {
    switch (art) {
    case TZaehlerArt::Gebuehr:
        return "charge";
    case TZaehlerArt::Preis:
        return "price";
    case TZaehlerArt::Warnung:
        return "warning";
    case TZaehlerArt::Block:
        break;
    }
    return "block";
}

std::string MinutenpreisText(double preis) {
    std::string text = FormatBetrag(preis, PreisStellen);
    const std::size_t punkt = text.find('.');
    while (text.size() > punkt + 1 + PreisStellenMindestens && text.back() == '0')
        text.pop_back();
    text[punkt] = ',';
    return text + " \x80/min";
}

std::string PreissenkungHinweis(const TVerlaufsAnfrage& anfrage, const TAnbieterDaten& rec,
                                const TDatenbestand& daten, const IUhr& uhr, int minuten) {
    // Before dialling the next hour is what counts: it begins at the full hour.
    if (RestSekunden(anfrage.Zeit) > minuten * SekundenProMinute)
        return "";
    const TPreisplan plan = Preisplan(anfrage, rec, 0, daten, uhr);
    const double jetzt = plan.Minutenpreise[0];
    const double dann = plan.Minutenpreise[1];
    if (Mikrobetrag(dann) >= Mikrobetrag(jetzt))
        return "";
    return "ab " + StundenText(plan, 1) + ": " + MinutenpreisText(dann);
}

} // namespace brisomat
