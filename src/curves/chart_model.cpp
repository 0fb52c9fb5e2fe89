/*
 * Turns priced curves into a diagram of step lines, axis ticks and ranges of cheapest providers,
 * and puts such a diagram into words. The two functions ending in Fuer price the providers,
 * collect names and numbers for those that could be priced, and hand both to DauerDiagramm or
 * UhrzeitDiagramm. Lines, names and the positions in the ranges share one index, so their order
 * must stay the same throughout. Amounts remain whole millionths of a euro until EuroText formats
 * them.
 */
#include "curves/chart_model.hpp"

#include "data/text.hpp"

#include <algorithm>
#include <array>

namespace brisomat {
namespace {

constexpr const char* Euro = " \x80"; // Windows-1252 euro sign
constexpr const char* Bis = "\x96";   // en dash
constexpr const char* Guenstigst = "g\xFCnstigst";
constexpr std::int64_t MikroJeCent = 10000;
constexpr int MinutenProTag = 24 * 60;
// Ticks: at most this many steps along an axis.
constexpr int HoechstStriche = 8;
// Duration ticks in seconds, and the amounts' 1-2-5 steps in millionths.
constexpr std::array<int, 12> DauerSchritte{10,  15,  30,   60,   120,  300,
                                            600, 900, 1200, 1800, 3600, 7200};
constexpr std::array<std::int64_t, 3> BetragStufen{1, 2, 5};
constexpr int UhrzeitSchritt = 180; // every three hours

// Finds the smallest step of the series 1000, 2000, 5000, 10000 and so on of which eight reach the
// highest amount. For 130000, eight times 10000 is too little and eight times 20000 is enough, so
// the step is 20000.
std::int64_t BetragSchritt(std::int64_t hoechst) {
    for (std::int64_t zehner = 1000;; zehner *= 10)
        for (std::int64_t stufe : BetragStufen)
            if (hoechst <= stufe * zehner * HoechstStriche)
                return stufe * zehner;
}

void YAchse(TDiagramm& d, std::int64_t hoechst) {
    // At least 1, so that a diagram without lines or with costs of 0 still gets an axis.
    const std::int64_t schritt = BetragSchritt(std::max<std::int64_t>(hoechst, 1));
    // Ends the axis above the highest amount even when that is a multiple of the step: 160000 with
    // step 20000 gives 180000.
    d.YBis = (hoechst / schritt + 1) * schritt;
    // Steps below one cent need a third decimal, or neighbouring ticks would read the same.
    const int stellen = schritt < MikroJeCent ? 3 : 2;
    for (std::int64_t y = 0; y <= d.YBis; y += schritt)
        d.YStriche.push_back({static_cast<double>(y), EuroText(y, stellen)});
}

std::int64_t Hoechstwert(const std::vector<TDiagrammReihe>& reihen) {
    std::int64_t hoechst = 0;
    for (const auto& r : reihen)
        for (const auto& s : r.Stufen)
            hoechst = std::max(hoechst, s.second);
    return hoechst;
}

// The set of cheapest lines changes at each interval but the first.
void Wechselpunkte(TDiagramm& d) {
    for (std::size_t i = 1; i < d.Bereiche.size(); ++i)
        d.Wechsel.push_back(d.Bereiche[i].Von);
}

std::string Namensliste(const std::vector<int>& reihen, const std::vector<TDiagrammReihe>& alle,
                        const char* trenner) {
    std::string text;
    for (int r : reihen)
        text += (text.empty() ? "" : trenner) + alle[static_cast<std::size_t>(r)].Name;
    return text;
}

// "1:30 h": a duration in hours and minutes.
std::string StundenText(int sekunden) {
    // Leftover seconds are dropped; the callers pass whole minutes, as duration ticks beyond an
    // hour are at least 600 seconds apart.
    return std::to_string(sekunden / 3600) + ":" + Zweistellig(sekunden / 60 % 60) + " h";
}

std::string XText(TDiagrammArt art, int x) {
    return art == TDiagrammArt::Dauer ? KurzeDauer(x) : UhrzeitText(x);
}

} // namespace

// Rounds half up for amounts from zero on; `stellen` must be 1 to 6. With two places 129500 is
// divided by 10000 after adding 5000, which gives 13 and the text "0,13" with the euro sign.
std::string EuroText(std::int64_t mikro, int stellen) {
    std::int64_t teiler = 1;
    for (int i = stellen; i < 6; ++i)
        teiler *= 10;
    const std::int64_t gerundet = (mikro + teiler / 2) / teiler;
    std::int64_t eins = 1;
    for (int i = 0; i < stellen; ++i)
        eins *= 10;
    std::string bruch = std::to_string(gerundet % eins);
    // Restores leading zeros: 5 cents must read "05", not "5".
    bruch.insert(0, static_cast<std::size_t>(stellen) - bruch.size(), '0');
    return std::to_string(gerundet / eins) + "," + bruch + Euro;
}

// 95 gives "1:35" and 3725 gives "1:02:05".
std::string KurzeDauer(int sekunden) {
    if (sekunden >= 3600)
        return std::to_string(sekunden / 3600) + ":" + Zweistellig(sekunden / 60 % 60) + ":" +
               Zweistellig(sekunden % 60);
    return std::to_string(sekunden / 60) + ":" + Zweistellig(sekunden % 60);
}

// Whole minutes from one hour on read as hours, 5400 as "1:30 h"; 95 reads "1:35 min".
std::string DauerText(int sekunden) {
    if (sekunden >= 3600 && sekunden % 60 == 0)
        return StundenText(sekunden);
    return KurzeDauer(sekunden) + " min";
}

// `namen` and `vorwahlen` must have an entry for each curve, in the same order.
TDiagramm DauerDiagramm(const TVerlaeufe& verlaeufe, const std::vector<std::string>& namen,
                        const std::vector<std::string>& vorwahlen, int marke) {
    TDiagramm d;
    d.Art = TDiagrammArt::Dauer;
    // The literal is split because the c would otherwise be read as a further digit of the hex
    // escape.
    d.Titel = "Kosten nach Gespr\xE4"
              "chsdauer";
    d.XTitel = "Gespr\xE4"
               "chsdauer";
    d.YTitel = "Kosten";
    // Index 0 is no second, so the last second is the size less one.
    const int max = verlaeufe.empty() ? 1 : static_cast<int>(verlaeufe.front().size()) - 1;
    for (std::size_t i = 0; i < verlaeufe.size(); ++i) {
        TDiagrammReihe reihe{namen[i], vorwahlen[i], {}};
        // Keeps a point only where the cost changes: 30000 up to second 60 and 60000 from 61 on
        // become (1, 30000) and (61, 60000).
        for (int s = 1; s <= max; ++s)
            if (s == 1 || verlaeufe[i][static_cast<std::size_t>(s)] !=
                              verlaeufe[i][static_cast<std::size_t>(s) - 1])
                reihe.Stufen.emplace_back(s, verlaeufe[i][static_cast<std::size_t>(s)]);
        d.Reihen.push_back(std::move(reihe));
    }
    d.XVon = 0;
    d.XBis = std::max(max, 1);
    // Takes the first step that fits at most eight times: 600 seconds get 120, since 60 would fit
    // ten times. Searching up to the last but one entry makes 7200 the fallback, so the result can
    // be dereferenced.
    const int schritt = *std::find_if(DauerSchritte.begin(), DauerSchritte.end() - 1,
                                      [&](int s) { return d.XBis / s <= HoechstStriche; });
    // Beyond an hour every tick counts hours, so one axis does not mix units.
    for (int x = 0; x <= d.XBis; x += schritt)
        d.XStriche.push_back(
            {static_cast<double>(x), d.XBis > 3600 ? StundenText(x) : DauerText(x)});
    YAchse(d, Hoechstwert(d.Reihen));
    for (const TGewinnzone& z : Gewinnzonen(verlaeufe))
        d.Bereiche.push_back({z.Von, z.Bis, z.Guenstigste});
    Wechselpunkte(d);
    // A mark outside the curves becomes -1.
    d.Marke = marke >= 1 && marke <= max ? marke : -1;
    return d;
}

// `schritt` must be the spacing in minutes of the times in `verlauf`, which are expected in
// ascending order; each time stands for the minutes up to the next one.
TDiagramm UhrzeitDiagramm(const TUhrzeitVerlauf& verlauf, const std::vector<std::string>& namen,
                          const std::vector<std::string>& vorwahlen, int schritt) {
    TDiagramm d;
    d.Art = TDiagrammArt::Uhrzeit;
    d.Titel = "Kosten nach Uhrzeit";
    d.XTitel = "Beginn";
    d.YTitel = "Kosten";
    for (std::size_t i = 0; i < verlauf.Anbieter.size(); ++i) {
        TDiagrammReihe reihe{namen[i], vorwahlen[i], {}};
        for (const TUhrzeitKosten& z : verlauf.Zeiten)
            reihe.Stufen.emplace_back(z.Minute, z.Mikro[i]);
        d.Reihen.push_back(std::move(reihe));
    }
    d.XVon = 0;
    d.XBis = MinutenProTag;
    for (int x = 0; x <= MinutenProTag; x += UhrzeitSchritt)
        d.XStriche.push_back({static_cast<double>(x), UhrzeitText(x)});
    YAchse(d, Hoechstwert(d.Reihen));
    for (const TUhrzeitKosten& z : verlauf.Zeiten) {
        // A time without a cheapest provider leaves a gap between the ranges.
        if (z.Guenstigste.empty())
            continue;
        // Extends the last range only for the same set directly after it: with a step of 30, the
        // range 0 to 29 grows to 59 at minute 30. After a gap the same set opens a new range, and
        // so a new change point.
        if (!d.Bereiche.empty() && d.Bereiche.back().Reihen == z.Guenstigste &&
            d.Bereiche.back().Bis + 1 == z.Minute) {
            d.Bereiche.back().Bis = z.Minute + schritt - 1;
            continue;
        }
        d.Bereiche.push_back({z.Minute, z.Minute + schritt - 1, z.Guenstigste});
    }
    Wechselpunkte(d);
    return d;
}

std::string AnbieterName(const TAnbieterDaten& rec) {
    return rec.Internet ? AnzeigeName(rec) : rec.Name.str();
}

// An Internet record must have its Angaben set, as they are dereferenced here.
std::string AnbieterNummer(const TAnbieterDaten& rec) {
    return rec.Internet ? rec.Angaben->Einwahlnummer.str() : rec.Netzvorwahl.str();
}

namespace {

// Appends to both lists in step, so that equal positions describe the same provider.
void Benennen(const TAnbieter& liste, const std::vector<int>& anbieter,
              std::vector<std::string>& namen, std::vector<std::string>& nummern) {
    for (int i : anbieter) {
        namen.push_back(AnbieterName(liste.Eintrag(i)));
        nummern.push_back(AnbieterNummer(liste.Eintrag(i)));
    }
}

} // namespace

TDiagramm DauerDiagrammFuer(const TVerlaufsAnfrage& anfrage, const std::vector<int>& anbieter,
                            int maxSekunden, int marke, const TDatenbestand& daten, const IUhr& uhr,
                            std::vector<std::string>& fehler) {
    const TVerlaufsAuswahl auswahl = VerlaeufeBerechnen(anfrage, anbieter, maxSekunden, daten, uhr);
    fehler = auswahl.Fehler;
    std::vector<std::string> namen;
    std::vector<std::string> nummern;
    // Uses the providers that were priced, not those asked for: if the second of three fails,
    // curve 1 belongs to the third, and names taken from `anbieter` would be shifted.
    Benennen(daten.Liste(anfrage.Internet), auswahl.Anbieter, namen, nummern);
    return DauerDiagramm(auswahl.Verlaeufe, namen, nummern, marke);
}

TDiagramm UhrzeitDiagrammFuer(const TVerlaufsAnfrage& anfrage, const std::vector<int>& anbieter,
                              int dauer, int schritt, const TDatenbestand& daten, const IUhr& uhr,
                              std::vector<std::string>& fehler) {
    const TUhrzeitVerlauf verlauf =
        KostenNachUhrzeit(anfrage, anbieter, dauer, schritt, daten, uhr);
    fehler = verlauf.Fehler;
    std::vector<std::string> namen;
    std::vector<std::string> nummern;
    Benennen(daten.Liste(anfrage.Internet), verlauf.Anbieter, namen, nummern);
    // The same step as in the pricing above, or the ranges would not join up.
    return UhrzeitDiagramm(verlauf, namen, nummern, schritt);
}

// A tie over the first minute of a duration diagram reads "0:01", a dash, "1:00 A = B"; ranges are
// separated by semicolons.
std::string BereichsText(const std::vector<TDiagrammBereich>& bereiche,
                         const std::vector<TDiagrammReihe>& reihen, TDiagrammArt art) {
    std::string text;
    for (const TDiagrammBereich& b : bereiche) {
        if (!text.empty())
            text += "; ";
        text += XText(art, b.Von) + Bis + XText(art, b.Bis) + " " +
                Namensliste(b.Reihen, reihen, " = ");
    }
    return text;
}

std::string Ablesung(const TDiagramm& diagramm, int x) {
    std::string text = diagramm.Art == TDiagrammArt::Dauer ? DauerText(x) : UhrzeitText(x);
    text += ":";
    for (const TDiagrammReihe& r : diagramm.Reihen) {
        // Finds the first step after x; the one before it holds the cost at x. With steps at 1 and
        // 61, x = 60 still reads the first and x = 61 the second. Before the first step, as at x =
        // 0 of a duration diagram, the line is left out. The steps must be sorted by position.
        const auto nach = std::upper_bound(
            r.Stufen.begin(), r.Stufen.end(), x,
            [](int wert, const std::pair<int, std::int64_t>& s) { return wert < s.first; });
        if (nach != r.Stufen.begin())
            text += " " + r.Name + " " + EuroText(std::prev(nach)->second, 3) + ";";
    }
    // Ranges do not overlap, so at most one adds its names; in a gap none does.
    for (const TDiagrammBereich& b : diagramm.Bereiche)
        if (b.Von <= x && x <= b.Bis)
            text +=
                std::string(" ") + Guenstigst + ": " + Namensliste(b.Reihen, diagramm.Reihen, ", ");
    return text;
}

} // namespace brisomat
