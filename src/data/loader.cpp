#include "data/loader.hpp"

#include "container/scrambler.hpp"
#include "container/zbstreams.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"
#include "data/text.hpp"

#include <algorithm>

namespace brisomat {
namespace {

// Stream "Anbieter": one block of this many lines per provider, patch sections after them.
constexpr std::size_t BlockZeilen = 100;
// Offsets within a provider block.
constexpr std::size_t ZeileNummerName = 0;
constexpr std::size_t ZeileNetzvorwahl = 1;
constexpr std::size_t ZeileHotline = 2;
constexpr std::size_t ZeileZurueckgezogen = 3;
constexpr std::size_t ZeileHomepage = 4;
constexpr std::size_t ZeileBesonderheiten = 5;
constexpr std::size_t ZeileAnmeldung = 6;
constexpr std::size_t ZeileRegional = 7;
constexpr std::size_t ZeileMerker = 8;
constexpr std::size_t ZeileZugang = 12;
constexpr std::size_t ZeileErsteZone = 13; // zone block k starts at 13 + 10k
constexpr std::size_t ZonenBloecke = 8;
constexpr std::size_t ZeileOrtWerktag = 17;
constexpr std::size_t ZeileOrtWochenende = 18;
constexpr std::size_t ZeileDatenstand = 19;
constexpr std::size_t ZeileAuslandTaktErsatz = 33;
constexpr std::size_t ZeileAuslandTakt = 39;
// A plain patch entry goes to the same offsets of three neighbouring zone blocks.
constexpr std::size_t PatchZonenAbstand = 10;
constexpr std::size_t PatchZonen = 3;

// Stream "Internet": 17 record lines, then "*" or a Sunday band string and a separator.
constexpr std::size_t InternetZeilen = 17;
// The lines of an internet record.
constexpr std::size_t InternetZeileNummer = 0;
constexpr std::size_t InternetZeileName = 1;
constexpr std::size_t InternetZeileNamenszusatz = 2;
constexpr std::size_t InternetZeileEinwahlnummer = 3;
constexpr std::size_t InternetZeileAnmeldung = 4; // "0" when no registration is needed
constexpr std::size_t InternetZeileBenutzername = 5;
constexpr std::size_t InternetZeileKennwort = 6;
constexpr std::size_t InternetZeileTakt = 7;
constexpr std::size_t InternetZeileEntgelt = 8;
constexpr std::size_t InternetZeileGrundgebuehr = 9;
constexpr std::size_t InternetZeileFreistunden = 10;
constexpr std::size_t InternetZeileHomepage = 11;
constexpr std::size_t InternetZeileZusatzangabe = 12;
constexpr std::size_t InternetZeileBesonderheiten = 13;
constexpr std::size_t InternetZeileWerktag = 14;
constexpr std::size_t InternetZeileWochenende = 15;
constexpr std::size_t InternetZeileZusatzmerker = 16; // "1" sets the flag
constexpr const char* Satzende = "*";

// Stream "Laender": the countries start at this line.
constexpr const char* ErstesLand = "0093#Welt 4#Afghanistan";

// The local-call tariff of a provider without one: block number, then one band 0 to 24
// o'clock at price 0, so that the provider gets no row for local calls.
std::string OrtVorgabe(std::size_t blockNummer) {
    return Zweistellig(std::to_string(blockNummer)) + "#0024#0#";
}

// A patch entry's first line: optional "M", the line number counted from 1, "*", text.
struct TPatchEintrag {
    bool Einzeln = false;
    std::size_t Zeile = 0; // from 0
    std::string Text;
};

bool PatchEintragLesen(const std::string& zeile, TPatchEintrag& eintrag) {
    const auto stern = zeile.find('*');
    if (stern == std::string::npos)
        return false;
    std::string nummer = zeile.substr(0, stern);
    eintrag.Einzeln = !nummer.empty() && nummer[0] == 'M';
    if (eintrag.Einzeln)
        nummer.erase(0, 1);
    std::int64_t m = 0;
    if (!TryStrToInt64(nummer, m) || m < 1)
        return false;
    eintrag.Zeile = static_cast<std::size_t>(m - 1);
    eintrag.Text = zeile.substr(stern + 1);
    return true;
}

// An entry whose target lines lie outside the stream is skipped whole.
void PatchEintragAnwenden(std::vector<std::string>& zeilen, const TPatchEintrag& eintrag,
                          const std::string& zweiteZeile) {
    const std::size_t ziele = eintrag.Einzeln ? 1 : PatchZonen;
    if (eintrag.Zeile + (ziele - 1) * PatchZonenAbstand + 1 >= zeilen.size())
        return;
    for (std::size_t k = 0; k < ziele; ++k) {
        zeilen[eintrag.Zeile + k * PatchZonenAbstand] = eintrag.Text;
        zeilen[eintrag.Zeile + k * PatchZonenAbstand + 1] = zweiteZeile;
    }
}

// "[from*to]" with both dates "yyyymmdd"; a header without "*" never applies.
bool PatchSektionGilt(const std::string& kopf, const std::string& heute) {
    const auto stern = kopf.find('*');
    if (stern == std::string::npos || kopf.size() < stern + 2)
        return false;
    const std::string von = kopf.substr(1, stern - 1);
    const std::string bis = kopf.substr(stern + 1, kopf.size() - stern - 2);
    return von <= heute && heute <= bis;
}

// Dated patch sections after the last complete block change tariff lines from a given
// day on. Entries are line pairs up to an empty line; a section that runs past the end of
// the stream applies the complete entries it has.
void PatchesAnwenden(std::vector<std::string>& zeilen, const std::string& heute) {
    const std::size_t n = zeilen.size();
    std::size_t i = n / BlockZeilen * BlockZeilen;
    while (i < n) {
        const std::string kopf = zeilen[i++];
        if (kopf.empty() || kopf[0] != '[' || !PatchSektionGilt(kopf, heute))
            continue;
        while (i < n && !zeilen[i].empty()) {
            if (i + 1 >= n) {
                i = n;
                break;
            }
            TPatchEintrag eintrag;
            const std::string erste = zeilen[i];
            const std::string zweite = zeilen[i + 1];
            i += 2;
            if (PatchEintragLesen(erste, eintrag))
                PatchEintragAnwenden(zeilen, eintrag, zweite);
        }
        ++i; // the empty line ending the section
    }
}

// One provider block; false when its number is not a number (the block is skipped).
bool FestnetzBlockLesen(const std::vector<std::string>& zeilen, std::size_t a,
                        std::size_t blockNummer, TAnbieterDaten& d) {
    const auto& z = [&](std::size_t offset) -> const std::string& { return zeilen[a + offset]; };
    std::int64_t nummer = 0;
    if (!TryStrToInt64(TextVor("#", z(ZeileNummerName)), nummer))
        return false;
    d.Nummer = nummer;
    std::string name = TextNach("#", z(ZeileNummerName));
    if (name == TelekomImDatensatz)
        name = TelekomName;
    d.Name = name;
    d.Netzvorwahl = z(ZeileNetzvorwahl);
    TAnbieterAngaben& angaben = d.Angaben.Aendern();
    angaben.Hotline = z(ZeileHotline);
    angaben.Homepage = z(ZeileHomepage);
    angaben.Besonderheiten = z(ZeileBesonderheiten);
    d.Anmeldung = z(ZeileAnmeldung) != "0";
    d.Regional = z(ZeileRegional) != "0";
    d.Merker = z(ZeileMerker) == "1";
    d.CallByCall = z(ZeileZugang) == "100";
    d.PreSelection = z(ZeileZugang) == "010";
    d.Tarife.assign(TarifzeilenFestnetz, TTarife{});
    for (std::size_t k = 0; k < ZonenBloecke; ++k) {
        const std::size_t b = ZeileErsteZone + 10 * k;
        d.Tarife[k] = {z(b), z(b + 1), z(b + 2), z(b + 3), {}};
    }
    TTarife& ort = d.Tarife[TarifindexOrt];
    ort.Takt = z(ZeileErsteZone);
    if (!z(ZeileOrtWerktag).empty()) {
        ort.Entgelt = z(ZeileErsteZone + 1);
        ort.Werktag = z(ZeileOrtWerktag);
        ort.Wochenende = z(ZeileOrtWochenende);
    } else {
        // No local tariff: price 0 all day, and no fee either, or the near zone's fee
        // alone would give the provider a row for local calls.
        ort.Werktag = ort.Wochenende = OrtVorgabe(blockNummer);
    }
    d.AuslandTakt = z(ZeileAuslandTakt).empty() ? z(ZeileAuslandTaktErsatz) : z(ZeileAuslandTakt);
    return true;
}

// "yyyymmdd" range inside a country-stream line: A[from*to]B reads B within the range
// (both ends included) and A outside it. A line with "[" but no "]" after it stays.
std::string DatierteAlternative(const std::string& zeile, const std::string& heute) {
    const auto auf = zeile.find('[');
    const auto zu = zeile.find(']');
    if (zu == std::string::npos || zu < auf)
        return zeile;
    const std::string innen = zeile.substr(auf + 1, zu - auf - 1);
    const std::string von = TextVor("*", innen);
    const std::string bis = TextNach("*", innen);
    if (von <= heute && heute <= bis)
        return zeile.substr(zu + 1);
    return zeile.substr(0, auf);
}

// "dial code#zone#name".
TLand LandLesen(const std::string& zeile, std::size_t index) {
    TLand land;
    land.Zeile = static_cast<std::int32_t>(index);
    land.Vorwahl = TextVor("#", zeile);
    const std::string rest = zeile.find('#') == std::string::npos ? "" : TextNach("#", zeile);
    land.Zone = TextVor("#", rest);
    land.Name = TextNach("#", rest);
    return land;
}

// One stream's lines; a stream the container lacks gives none.
std::vector<std::string> StreamZeilenLaden(const TZbStreams& container, const char* name) {
    std::string stream;
    container.GetStream(name, stream);
    return ZeilenTeilen(stream);
}

} // namespace

TAnbieter& TDatenbestand::Liste(bool internet) {
    return internet ? static_cast<TAnbieter&>(Internet) : static_cast<TAnbieter&>(Festnetz);
}

const TAnbieter& TDatenbestand::Liste(bool internet) const {
    return internet ? static_cast<const TAnbieter&>(Internet)
                    : static_cast<const TAnbieter&>(Festnetz);
}

// `IndexOf` answers the last index for a name it does not know, so its answer is checked.
int TDatenbestand::AnbieterIndex(bool internet, const std::string& name) const {
    const TAnbieter& liste = Liste(internet);
    const int i = liste.IndexOf(name);
    if (i < 0)
        return -1;
    const TAnbieterDaten& d = liste.Eintrag(i);
    if (d.Name == name || d.Name + " (" + d.Angaben->Namenszusatz + ")" == name)
        return i;
    return -1;
}

std::vector<std::string> ZeilenTeilen(const std::string& stream) {
    std::vector<std::string> zeilen;
    const std::size_t ende = std::min(stream.find('\0'), stream.size());
    std::size_t start = 0;
    while (start < ende) {
        std::size_t i = start;
        while (i < ende && stream[i] != '\r' && stream[i] != '\n')
            ++i;
        zeilen.push_back(stream.substr(start, i - start));
        if (i < ende)
            i += (stream[i] == '\r' && i + 1 < ende && stream[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    return zeilen;
}

TFestnetzAnbieter FestnetzAnbieterAusZeilen(std::vector<std::string> zeilen,
                                            const std::string& heute) {
    if (zeilen.empty())
        return {};
    PatchesAnwenden(zeilen, heute);
    const std::size_t bloecke = zeilen.size() / BlockZeilen;
    const std::string datenstand = zeilen.size() > ZeileDatenstand ? zeilen[ZeileDatenstand] : "";
    std::vector<TAnbieterDaten> daten;
    for (std::size_t j = 0; j < bloecke; ++j) {
        const std::size_t a = j * BlockZeilen;
        if (zeilen[a + ZeileZurueckgezogen] == "-")
            continue;
        TAnbieterDaten d;
        if (FestnetzBlockLesen(zeilen, a, j + 1, d))
            daten.push_back(std::move(d));
    }
    return TFestnetzAnbieter(std::move(daten), datenstand);
}

TInternetAnbieter InternetAnbieterAusZeilen(const std::vector<std::string>& zeilen) {
    std::size_t i = 0;
    while (i < zeilen.size() && zeilen[i] != Satzende)
        ++i;
    ++i;
    std::vector<TAnbieterDaten> daten;
    // A record that runs past the end of the stream is dropped.
    while (i + InternetZeilen <= zeilen.size()) {
        const auto& z = [&](std::size_t offset) -> const std::string& {
            return zeilen[i + offset];
        };
        TAnbieterDaten d;
        d.Internet = true;
        std::int64_t nummer = 0, freistunden = 0;
        const bool lesbar = TryStrToInt64(z(InternetZeileNummer), nummer) &&
                            TryStrToInt64(z(InternetZeileFreistunden), freistunden) &&
                            nummer >= INT32_MIN && nummer <= INT32_MAX &&
                            freistunden >= INT32_MIN && freistunden <= INT32_MAX;
        d.Nummer = nummer;
        d.Name = z(InternetZeileName);
        d.Anmeldung = z(InternetZeileAnmeldung) != "0";
        TAnbieterAngaben& angaben = d.Angaben.Aendern();
        angaben.Namenszusatz = z(InternetZeileNamenszusatz);
        angaben.Einwahlnummer = z(InternetZeileEinwahlnummer);
        angaben.Benutzername = z(InternetZeileBenutzername);
        angaben.Kennwort = z(InternetZeileKennwort);
        angaben.Grundgebuehr = z(InternetZeileGrundgebuehr);
        angaben.Freistunden = static_cast<std::int32_t>(freistunden);
        angaben.Homepage = z(InternetZeileHomepage);
        angaben.Zusatzangabe = z(InternetZeileZusatzangabe);
        angaben.Besonderheiten = z(InternetZeileBesonderheiten);
        d.Zusatzmerker = z(InternetZeileZusatzmerker) == "1";
        TTarife tarif{z(InternetZeileTakt),
                      z(InternetZeileEntgelt),
                      z(InternetZeileWerktag),
                      z(InternetZeileWochenende),
                      {}};
        const std::size_t nachSatz = i + InternetZeilen;
        if (nachSatz >= zeilen.size() || zeilen[nachSatz] == Satzende) {
            i = nachSatz + 1;
        } else {
            tarif.Sonntag = zeilen[nachSatz];
            i = nachSatz + 2;
        }
        d.Tarife.assign(1, tarif);
        // A record whose number or free hours are no numbers is skipped.
        if (lesbar)
            daten.push_back(std::move(d));
    }
    return TInternetAnbieter(std::move(daten));
}

TAusland LaenderAusZeilen(std::vector<std::string> zeilen, const std::string& heute) {
    TAusland ausland;
    std::size_t s = 0;
    while (s < zeilen.size() && zeilen[s] != ErstesLand)
        ++s;
    // The stream's last line is never examined.
    for (std::size_t i = s; i + 1 < zeilen.size(); ++i) {
        if (zeilen[i].rfind("00", 0) == 0)
            ausland.Laender.push_back(LandLesen(zeilen[i], i));
        else if (zeilen[i].find('[') != std::string::npos)
            zeilen[i] = DatierteAlternative(zeilen[i], heute);
    }
    ausland.Zeilen = std::move(zeilen);
    return ausland;
}

bool DatenContainerLaden(const std::string& dateiPfad, TZbStreams& container,
                         std::string& fehler) {
    if (IstOrdner(dateiPfad)) {
        fehler = "is a directory";
        return false;
    }
    std::optional<std::string> bytes = DateiLesen(dateiPfad);
    if (!bytes) {
        fehler = DateiExistiert(dateiPfad) ? "cannot be read" : "does not exist";
        return false;
    }
    // Unscrambled in memory: the file on disk is never rewritten.
    UnscrambleBuffer(*bytes, StartschluesselAnbieter);
    container.GroesseMax = ProviderDatenMax;
    try {
        container.LoadFromBytes(*bytes);
    } catch (const ECorruptFile& e) {
        fehler = std::string("is damaged (") + e.what() + ")";
        return false;
    }
    return true;
}

TDatenbestand DatenbestandAusContainer(const TZbStreams& container, const std::string& heute) {
    TDatenbestand bestand;
    bestand.Festnetz =
        FestnetzAnbieterAusZeilen(StreamZeilenLaden(container, StreamFestnetz), heute);
    bestand.Internet = InternetAnbieterAusZeilen(StreamZeilenLaden(container, StreamInternet));
    bestand.Laender = LaenderAusZeilen(StreamZeilenLaden(container, StreamLaender), heute);
    return bestand;
}

TDatenbestand DatenbestandLaden(const std::string& dateiPfad, const IUhr& uhr) {
    TZbStreams container;
    std::string fehler;
    if (!DatenContainerLaden(dateiPfad, container, fehler)) {
        TDatenbestand bestand;
        bestand.Fehler = fehler;
        return bestand;
    }
    return DatenbestandAusContainer(container, uhr.Jetzt().DatumText());
}

} // namespace brisomat
