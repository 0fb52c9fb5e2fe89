#include "tariff/compiled_tariff.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"
#include "tariff/tariff_fields.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

namespace brisomat {
namespace {

constexpr char Feldtrenner = '#';

// A band is "HHhh#": start hour HH, end hour hh (characters 3 and 4), then "#".
constexpr std::size_t EndstundeAnfang = 2;
constexpr std::size_t EndstundeLaenge = 2;
constexpr std::size_t BandkopfLaenge = 5;

// Fee text "v#1": charged on working days; "v#2": charged on the other days.
constexpr int EntgeltWerktags = 1;
constexpr int EntgeltSonstTags = 2;
// "v#0" is no fee text: the whole text is read as one number and fails.
constexpr int EntgeltUngueltig = 0;

// The key of a provider line is the provider number, at most two digits; a longer key is
// the dial code of the next country's line.
constexpr std::size_t AnbieterkennungMaxLaenge = 2;
// A key text the search for the provider's line stops at.
constexpr std::string_view KennungEnde = "00";
// A provider line may end with "/" and the country's own Takt code.
constexpr char AuslandTaktTrenner = '/';
// Cutting off "/" and the Takt code removes at most this many characters.
constexpr std::size_t AuslandTaktMaxLaenge = 99;

TZahl Fehlschlag(TLesefehler::TArt art, std::string_view text) {
    return {0, std::make_shared<const TLesefehler>(TLesefehler{art, std::string(text)})};
}

TZahl GanzzahlLesen(std::string_view text) {
    // The end of every band string reads an empty end hour: one shared failure for all.
    static const TZahl leer = Fehlschlag(TLesefehler::TArt::Ganzzahl, "");
    int wert = 0;
    if (GanzzahlVersuch(text, wert))
        return {static_cast<double>(wert), nullptr};
    return text.empty() ? leer : Fehlschlag(TLesefehler::TArt::Ganzzahl, text);
}

TZahl DezimalzahlLesen(std::string_view text) {
    double wert = 0;
    if (DezimalzahlVersuch(text, wert))
        return {wert, nullptr};
    return Fehlschlag(TLesefehler::TArt::Dezimalzahl, text);
}

// Characters from a position, as many as there are up to the count.
std::string_view Teil(std::string_view text, std::size_t anfang, std::size_t anzahl) {
    return anfang >= text.size() ? std::string_view() : text.substr(anfang, anzahl);
}

bool GleicheAntwort(const TZahl& a, const TZahl& b) {
    return a.Gelesen() && b.Gelesen() &&
           std::bit_cast<std::uint64_t>(a.Wert) == std::bit_cast<std::uint64_t>(b.Wert);
}

// The hour table: each hour's number, or the bit that sends it to the walk. The band that
// answers an hour is the first whose end hour fails or lies beyond it; for a later hour it
// is that band or a later one, so one pass over hours and bands finds them all.
void StundenFuellen(TBand& band) {
    const TZahl* vorige = nullptr;
    std::size_t s = 0;
    for (int h = 0; h < StundenProTag; ++h) {
        while (s + 1 < band.Stufen.size() && band.Stufen[s].Ende.Gelesen() &&
               !(h < band.Stufen[s].Ende.Wert))
            ++s;
        const TBandstufe& stufe = band.Stufen[s];
        const TZahl& zahl = stufe.Ende.Gelesen() ? stufe.Wert : stufe.Ende;
        if (zahl.Gelesen())
            band.Stunden[static_cast<std::size_t>(h)] = zahl.Wert;
        else
            band.Fehlerstunden |= 1U << h;
        if (vorige && !GleicheAntwort(zahl, *vorige))
            band.Wechsel |= 1U << h;
        vorige = &zahl;
    }
}

// N of a Takt code as a block length: rounded, halves to the even neighbour.
TZahl Blocklaenge(const TZahl& n, const std::string& takt) {
    if (!n.Gelesen())
        return n;
    const double gerundet = std::nearbyint(n.Wert);
    if (!(gerundet >= std::numeric_limits<int>::min() &&
          gerundet <= std::numeric_limits<int>::max()))
        return Fehlschlag(TLesefehler::TArt::Takt, takt);
    return {gerundet, nullptr};
}

// An amount of the hourly cost's fee: a decimal comma reads as the point.
TZahl Betrag(std::string_view text) {
    if (text.find(',') == std::string_view::npos)
        return DezimalzahlLesen(text);
    return DezimalzahlLesen(Dezimaltrenner(".", std::string(text)));
}

// The number after "#" of a fee text, which says on which days the fee applies.
struct TEntgeltform {
    std::string_view Betrag; // the text before "#"
    TZahl Tage;
};

TEntgeltform Entgeltform(std::string_view text) {
    return {FeldVor(text, Feldtrenner), GanzzahlLesen(FeldNach(text, Feldtrenner))};
}

// Fee text of a domestic call: empty none; "v" always; "v#1" only when Tag is 0; "v#2"
// only when Tag is not 0; "v#0" fails; any other number after "#" charges nothing.
TZahl EntgeltInland(std::string_view text, bool werktag) {
    const std::string_view entgelt = text.empty() ? "0" : text;
    if (entgelt.find(Feldtrenner) == std::string_view::npos)
        return DezimalzahlLesen(entgelt);
    const TEntgeltform form = Entgeltform(entgelt);
    if (!form.Tage.Gelesen())
        return form.Tage;
    switch (static_cast<int>(form.Tage.Wert)) {
    case EntgeltUngueltig:
        return DezimalzahlLesen(entgelt);
    case EntgeltWerktags:
        return werktag ? DezimalzahlLesen(form.Betrag) : TZahl{};
    case EntgeltSonstTags:
        return werktag ? TZahl{} : DezimalzahlLesen(form.Betrag);
    default:
        return {};
    }
}

// Fee text of the hourly cost: as for a domestic call, but "v#1" is charged when Tag is
// even (0 or 2) and "v#2" when it is odd.
TZahl EntgeltStunde(std::string_view text, bool gerade) {
    if (text.find(Feldtrenner) == std::string_view::npos)
        return text.empty() ? TZahl{} : Betrag(text);
    const TEntgeltform form = Entgeltform(text);
    if (!form.Tage.Gelesen())
        return form.Tage;
    switch (static_cast<int>(form.Tage.Wert)) {
    case EntgeltUngueltig:
        return Betrag(text);
    case EntgeltWerktags:
        return gerade ? Betrag(form.Betrag) : TZahl{};
    case EntgeltSonstTags:
        return gerade ? TZahl{} : Betrag(form.Betrag);
    default:
        return {};
    }
}

// A fee as a compiled line keeps it: NaN where its text was no number, so that any cost
// that adds it comes out NaN and is read from the texts again.
double GelesenOderNaN(const TZahl& entgelt) {
    return entgelt.Gelesen() ? entgelt.Wert : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

void TLesefehler::Melden() const {
    switch (Art) {
    case TArt::Ganzzahl:
        Ganzzahl(Text);
        break;
    case TArt::Dezimalzahl:
        Dezimalzahl(Text);
        break;
    case TArt::Takt:
        break;
    }
    // A Takt code whose block length lies beyond the integer range; the readers above
    // raise their own message for the text they failed on.
    throw EConvertError("'" + Text + "' is not a valid Takt code");
}

double TBand::Gehen(int stunde) const {
    for (const TBandstufe& stufe : Stufen)
        if (stunde < stufe.Ende())
            return stufe.Wert();
    return 0; // not reached: the last band's end hour fails
}

namespace {

// Reads a band string into `ergebnis`, whose room is used again.
void BandEinlesen(const std::string& band, TBand& ergebnis) {
    ergebnis.Stufen.clear();
    ergebnis.Fehlerstunden = 0;
    ergebnis.Wechsel = 0;
    ergebnis.Stunden = {};
    // Identifier "#", then bands "HHhh#value#" up to the end hour that is no number: the
    // empty one after the last band, or a damaged one.
    std::string_view rest = FeldNach(band, Feldtrenner);
    for (;;) {
        TBandstufe stufe;
        stufe.Ende = GanzzahlLesen(Teil(rest, EndstundeAnfang, EndstundeLaenge));
        if (!stufe.Ende.Gelesen()) {
            ergebnis.Stufen.push_back(std::move(stufe));
            break;
        }
        rest.remove_prefix(std::min(rest.size(), BandkopfLaenge));
        // The value is the text up to the next "#"; without one it is empty and the rest
        // stays. An empty value is 0.
        const std::size_t p = Trennerposition(rest, Feldtrenner);
        const std::string_view wert = p == rest.size() ? std::string_view() : rest.substr(0, p);
        rest = p == rest.size() ? rest : rest.substr(p + 1);
        if (!wert.empty())
            stufe.Wert = DezimalzahlLesen(wert);
        ergebnis.Stufen.push_back(std::move(stufe));
    }
    StundenFuellen(ergebnis);
}

// The place of a price among the line's prices, added when new; none when they are full.
int PreisPlatz(TZeilenzahlen& zeile, std::size_t& anzahl, double preis) {
    for (std::size_t i = 0; i < anzahl; ++i)
        if (std::bit_cast<std::uint64_t>(zeile.Preise[i]) == std::bit_cast<std::uint64_t>(preis))
            return static_cast<int>(i);
    if (anzahl == PreiseJeZeile)
        return -1;
    zeile.Preise[anzahl] = preis;
    return static_cast<int>(anzahl++);
}

// A band hour by hour as places in the line's prices; hours without a number or a place
// go to the text.
TStundenband BandVerdichten(const TBand& band, TZeilenzahlen& zeile, std::size_t& anzahl) {
    TStundenband ergebnis;
    ergebnis.Textstunden = band.Fehlerstunden;
    ergebnis.Wechsel = band.Wechsel;
    int platz = -1;
    for (int h = 0; h < StundenProTag; ++h) {
        if ((band.Fehlerstunden >> h) & 1U)
            continue;
        // Only where the answer changes is the price looked up.
        if (platz < 0 || ((band.Wechsel >> h) & 1U))
            platz = PreisPlatz(zeile, anzahl, band.Stunden[static_cast<std::size_t>(h)]);
        if (platz < 0)
            ergebnis.Textstunden |= 1U << h;
        else
            ergebnis.Platz[static_cast<std::size_t>(h)] = static_cast<std::uint8_t>(platz);
    }
    return ergebnis;
}

} // namespace

TBand BandLesen(const std::string& band) {
    TBand ergebnis;
    // A band takes two separators, and the failing end hour closes the list: one
    // allocation for the usual string.
    ergebnis.Stufen.reserve(
        static_cast<std::size_t>(std::count(band.begin(), band.end(), Feldtrenner)) / 2 + 1);
    BandEinlesen(band, ergebnis);
    return ergebnis;
}

TTakt TaktLesen(const std::string& takt) {
    TTakt t;
    t.Text = takt;
    const std::string_view vor = FeldVor(takt, Feldtrenner);
    const std::string_view nach = FeldNach(takt, Feldtrenner);
    t.F = DezimalzahlLesen(vor);
    t.N = DezimalzahlLesen(nach);
    t.Block = Blocklaenge(t.N, takt);
    t.FGanz = GanzzahlLesen(vor);
    t.NGanz = GanzzahlLesen(nach);
    t.Lesbar = t.F.Gelesen() && t.N.Gelesen() && t.Block.Gelesen() && t.FGanz.Gelesen() &&
               t.NGanz.Gelesen();
    return t;
}

void ZeileUebersetzen(const TAnbieterDaten& rec, std::size_t index, TZeilenwerte& w) {
    const TTarife& zeile = rec.Tarife.at(index);
    // The fee of the internet entry is the fee of the provider's only tariff line.
    const std::string& entgelt =
        index == TarifindexInternet ? rec.Tarife.at(0).Entgelt : zeile.Entgelt;
    w.Takt = TaktLesen(zeile.Takt);
    BandEinlesen(zeile.Werktag, w.Werktag);
    BandEinlesen(zeile.Wochenende, w.Wochenende);
    w.MitSonntag = !zeile.Sonntag.empty();
    if (w.MitSonntag)
        BandEinlesen(zeile.Sonntag, w.Sonntag);
    else
        w.Sonntag.Stufen.clear();
    w.EntgeltInland = {EntgeltInland(entgelt, true), EntgeltInland(entgelt, false)};
    w.EntgeltStunde = {EntgeltStunde(entgelt, true), EntgeltStunde(entgelt, false)};
    TZeilenkern& k = w.Kern;
    k = {};
    const TTakt& t = w.Takt;
    // An unread number keeps 0.
    k.F = t.F.Wert;
    k.N = t.N.Wert;
    k.Taktnummer = static_cast<std::int8_t>(TaktTextNummer(zeile.Takt));
    k.Raster = t.N.Wert != 1 ? static_cast<int>(t.Block.Wert) : 0;
    k.FGanz = static_cast<int>(t.FGanz.Wert);
    k.NGanz = static_cast<int>(t.NGanz.Wert);
    for (const auto& [zahl, bit] :
         {std::pair{&t.F, ZahlF}, std::pair{&t.N, ZahlN}, std::pair{&t.Block, ZahlBlock},
          std::pair{&t.FGanz, ZahlFGanz}, std::pair{&t.NGanz, ZahlNGanz}})
        if (zahl->Gelesen())
            k.Taktzahlen |= bit;
    if (k.Gelesen(k.Blockzahlen() | ZahlFGanz) && k.F == k.FGanz && k.FGanz >= 1 &&
        k.FGanz <= SekundenProStunde)
        k.Strecken = TStreckenart::Sekunden;
    for (std::size_t i = 0; i < 2; ++i) {
        k.EntgeltInland[i] = GelesenOderNaN(w.EntgeltInland[i]);
        k.EntgeltStunde[i] = GelesenOderNaN(w.EntgeltStunde[i]);
    }
}

TZeilenwerte ZeileUebersetzen(const TAnbieterDaten& rec, std::size_t index) {
    TZeilenwerte w;
    ZeileUebersetzen(rec, index, w);
    return w;
}

TZeilenzahlen ZeileVerdichten(const TZeilenwerte& w) {
    TZeilenzahlen zeile;
    zeile.Kern = w.Kern;
    std::size_t anzahl = 0;
    zeile.Baender[BandWerktag] = BandVerdichten(w.Werktag, zeile, anzahl);
    zeile.Baender[BandWochenende] = BandVerdichten(w.Wochenende, zeile, anzahl);
    zeile.Baender[BandSonntag] =
        w.MitSonntag ? BandVerdichten(w.Sonntag, zeile, anzahl) : zeile.Baender[BandWochenende];
    const TZeilenkern& k = zeile.Kern;
    if (k.Sekundentakt() && k.Gelesen(ZahlNGanz) && k.NGanz > 1 && k.Raster == k.NGanz &&
        SekundenProStunde % k.NGanz == 0)
        zeile.Kern.Strecken = TStreckenart::SekundenImRaster;
    // N as a whole number is read by every provider but the time-unit one: the cost asks
    // for it itself.
    const auto gelesen = [](const std::array<double, 2>& entgelt) {
        return !std::isnan(entgelt[0]) && !std::isnan(entgelt[1]);
    };
    zeile.Kern.Lueckenlos = k.Gelesen(k.Blockzahlen() | ZahlFGanz) && gelesen(k.EntgeltInland) &&
                            gelesen(k.EntgeltStunde) &&
                            std::all_of(zeile.Baender.begin(), zeile.Baender.end(),
                                        [](const TStundenband& b) { return b.Textstunden == 0; });
    return zeile;
}

TKennung KennungLesen(const std::string& zeile) {
    const std::string_view kennung = FeldVor(zeile, Feldtrenner);
    return {kennung == KennungEnde, kennung.size() > AnbieterkennungMaxLaenge,
            GanzzahlLesen(kennung)};
}

TLandeszeile LandeszeileUebersetzen(const std::string& zeile) {
    // The band string is the line with "#" appended. A "/" in it starts the country's
    // Takt code, which ends before that "#"; "/" and at most 99 characters after it are
    // cut off and "#" is appended again.
    TLandeszeile w;
    w.Kennung = KennungLesen(zeile);
    std::string band = zeile + Feldtrenner;
    const auto p = band.find(AuslandTaktTrenner);
    if (p != std::string::npos) {
        std::string takt = band.substr(p + 1);
        takt.pop_back();
        band.erase(p, AuslandTaktMaxLaenge);
        band += Feldtrenner;
        w.MitTakt = true;
        w.Takt = TaktLesen(takt);
    }
    w.Band = BandLesen(band);
    return w;
}

TLandsuche LandsucheUebersetzen(const TAusland& ausland, const TLand& land) {
    TLandsuche suche;
    suche.Anfang = static_cast<std::int64_t>(land.Zeile) + 1;
    const auto zeilen = static_cast<std::int64_t>(ausland.Zeilen.size());
    suche.Vorhanden = suche.Anfang >= 0 && suche.Anfang < zeilen;
    // The stream's last line is never examined.
    for (std::int64_t i = suche.Anfang; suche.Vorhanden && i < zeilen - 1; ++i) {
        const TKennung kennung = KennungLesen(ausland.Zeilen[static_cast<std::size_t>(i)]);
        if (kennung.Ende || kennung.Lang)
            break;
        if (!kennung.Nummer.Gelesen()) {
            suche.Abbruch = kennung.Nummer;
            break;
        }
        suche.Nummern.push_back(static_cast<std::int64_t>(kennung.Nummer.Wert));
    }
    return suche;
}

std::shared_ptr<const TTarifwerte> TarifeUebersetzen(const TAnbieterDaten& rec) {
    auto werte = std::make_shared<TTarifwerte>();
    TZeilenwerte gelesen; // one room for every line's texts read
    for (std::size_t i = 0; i < std::min(rec.Tarife.size(), werte->Zeilen.size()); ++i) {
        ZeileUebersetzen(rec, i, gelesen);
        werte->Zeilen[i] = ZeileVerdichten(gelesen);
    }
    werte->AuslandTakt = TaktLesen(rec.AuslandTakt);
    return werte;
}

std::shared_ptr<const TLaenderwerte> LaenderUebersetzen(const TAusland& ausland) {
    auto werte = std::make_shared<TLaenderwerte>();
    werte->Zeilen.reserve(ausland.Zeilen.size());
    for (const std::string& zeile : ausland.Zeilen)
        werte->Zeilen.push_back(LandeszeileUebersetzen(zeile));
    werte->Suchen.reserve(ausland.Laender.size());
    for (const TLand& land : ausland.Laender)
        werte->Suchen.push_back(LandsucheUebersetzen(ausland, land));
    return werte;
}

void DatenbestandUebersetzen(TDatenbestand& daten) {
    for (TAnbieter* liste :
         {static_cast<TAnbieter*>(&daten.Festnetz), static_cast<TAnbieter*>(&daten.Internet)})
        for (int i = 0; i < liste->Count(); ++i)
            liste->SetTarifwerte(i, TarifeUebersetzen(liste->Eintrag(i)));
    daten.Laender.Werte = LaenderUebersetzen(daten.Laender);
}

} // namespace brisomat
