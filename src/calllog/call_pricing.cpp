#include "calllog/call_pricing.hpp"

#include "curves/cost_curve.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "dialing/dial_string.hpp"
#include "dialing/zone_detection.hpp"
#include "ratetable/rate_table.hpp"
#include "ratetable/realtime.hpp"

#include <algorithm>
#include <cstdint>

namespace brisomat {
namespace {

constexpr const char* Inlandskennung = "+49";
constexpr const char* Auslandskennung = "00";

// "+49…" is a national number and "+…" a foreign one, as if dialled with 0 and 00.
std::string OhnePlus(const std::string& nummer) {
    if (nummer.starts_with(Inlandskennung))
        return "0" + nummer.substr(3);
    if (nummer.starts_with('+'))
        return Auslandskennung + nummer.substr(1);
    return nummer;
}

bool NurZiffern(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int TraegerIndex(const TFestnetzAnbieter& liste) {
    for (int i = 0; i < liste.Count(); ++i)
        if (liste.Eintrag(i).Netzvorwahl == OhneNetzvorwahl)
            return i;
    return -1;
}

// The provider whose network prefix is the longest one at the front; the line's own
// carrier when none is; −1 when the data has no carrier either.
int AnbieterAusVorwahl(const TFestnetzAnbieter& liste, const std::string& nummer) {
    int bester = -1;
    std::size_t laenge = 0;
    for (int i = 0; i < liste.Count(); ++i) {
        const std::string& vorwahl = liste.Eintrag(i).Netzvorwahl;
        if (!vorwahl.empty() && vorwahl.size() > laenge && nummer.starts_with(vorwahl)) {
            bester = i;
            laenge = vorwahl.size();
        }
    }
    return bester >= 0 ? bester : TraegerIndex(liste);
}

// The longest known code at the front of a number that begins with 0.
std::string VorwahlAbtrennen(const std::string& nummer, const std::string& eigene,
                             const TVorwahlliste& vorwahlen, const TAusland& laender) {
    std::string beste;
    const auto pruefen = [&](const std::string& code) {
        if (!code.empty() && code.size() > beste.size() && nummer.starts_with(code))
            beste = code;
    };
    pruefen(eigene);
    for (std::size_t i = 1; i < vorwahlen.size(); ++i)
        pruefen(vorwahlen[i].substr(0, vorwahlen[i].find(' ')));
    for (const std::string& code : MobilVorwahlen())
        pruefen(code);
    for (const TLand& land : laender.Laender)
        pruefen(land.Vorwahl);
    return beste;
}

// Zone or country of the number after the network prefix; false when it cannot be told.
bool ZoneBestimmen(TAnruf& anruf, const std::string& nummer,
                   const std::optional<std::string>& eigene, const TVorwahlliste& vorwahlen,
                   const TAusland& laender) {
    if (!NurZiffern(nummer))
        return false;
    if (nummer[0] != '0') {
        anruf.Tarifbereich = TarifbereichOrt;
        anruf.Nummer = nummer;
        return true;
    }
    const std::string code =
        VorwahlAbtrennen(nummer, ZeichenEntfernen(" ", eigene.value_or("")), vorwahlen, laender);
    anruf.Vorwahl = code;
    anruf.Nummer = nummer.substr(code.size());
    if (code.empty()) {
        // A foreign number of no known country has no price; any other is long distance.
        if (nummer.starts_with(Auslandskennung) && !nummer.starts_with(VorwahlFreecall))
            return false;
        anruf.Tarifbereich = TarifbereichFern;
        return true;
    }
    const TZonenEntscheidung e = ZoneErmitteln(code, eigene, vorwahlen, laender);
    if (!e.Fehler.empty())
        return false;
    if (e.Ausland())
        anruf.Land = laender.Laender[static_cast<std::size_t>(e.Land)].Name.str();
    else
        anruf.Tarifbereich = e.Tarifbereich;
    return true;
}

struct TPreisfrage {
    TVerlaufsAnfrage Anfrage;
    int Dauer = 0;
};

// The day type the rate table used at that start (weekend prices on holidays, the Sunday
// tables for foreign calls), and every provider it listed, in list order.
struct TTabellenstand {
    int Tag = TagWerktag;
    std::vector<int> Anbieter;
};

TTabellenstand TabelleZumBeginn(const TAnruf& anruf, int land, int dauer,
                                const TDatenbestand& daten, const IUhr& uhr) {
    TDatenbestand alle = daten;
    for (int i = 0; i < alle.Festnetz.Count(); ++i)
        alle.Festnetz.SetAktiv(i, true);
    TTabellenEingaben eingaben;
    eingaben.Tag = EchtzeitStand(anruf.Beginn, false).TagEintrag;
    eingaben.Stunde = anruf.Beginn.Stunde;
    eingaben.Tarifbereich = land >= 0 ? TarifbereichFern : anruf.Tarifbereich;
    eingaben.AuslandBox = land >= 0;
    eingaben.Land = std::max(land, 0);
    eingaben.Dauer = dauer;
    eingaben.EchtzeitBox = true;
    TParameter par;
    par.Ausland = land >= 0;
    const TTabelle tabelle = TabelleBerechnen(eingaben, par, TarifbereichInternet, alle, uhr);
    TTabellenstand stand{par.Tag, {}};
    for (const TTabellenZeile& zeile : tabelle.Zeilen)
        stand.Anbieter.push_back(zeile.Anbieter);
    std::sort(stand.Anbieter.begin(), stand.Anbieter.end());
    return stand;
}

std::int64_t Preis(const TPreisfrage& frage, const TAnbieterDaten& rec, const TDatenbestand& daten,
                   const IUhr& uhr) {
    return Mikrobetrag(VerlaufKosten(frage.Anfrage, rec, frage.Dauer, daten, uhr));
}

// Cost, the carrier's cost and the cheapest at the call's start; nothing on a conversion
// error of the call's own provider.
void Bepreisen(TAnruf& anruf, int anbieter, int dauer, const TDatenbestand& daten) {
    const TFesteUhr uhr(anruf.Beginn);
    const int land = anruf.Land.empty() ? -1 : LandIndex(daten.Laender, anruf.Land);
    const TTabellenstand stand = TabelleZumBeginn(anruf, land, dauer, daten, uhr);
    TPreisfrage frage;
    frage.Anfrage.Tarifbereich = anruf.Tarifbereich;
    frage.Anfrage.Land = land;
    frage.Anfrage.Tag = stand.Tag;
    frage.Anfrage.Zeit = anruf.Beginn.ZeitText();
    frage.Dauer = dauer;
    const TFestnetzAnbieter& liste = daten.Festnetz;
    try {
        anruf.Kosten = Preis(frage, liste.Eintrag(anbieter), daten, uhr);
    } catch (const EConvertError&) {
        return;
    }
    const int traeger = TraegerIndex(liste);
    try {
        if (traeger >= 0)
            anruf.Traegerkosten = Preis(frage, liste.Eintrag(traeger), daten, uhr);
    } catch (const EConvertError&) {
    }
    // The table left out every provider it could not price, so these all have a price.
    for (int i : stand.Anbieter) {
        const std::int64_t kosten = Preis(frage, liste.Eintrag(i), daten, uhr);
        if (!anruf.GuenstigsteKosten || kosten < *anruf.GuenstigsteKosten) {
            anruf.GuenstigsteKosten = kosten;
            anruf.Guenstigste = liste.Eintrag(i).Name.str();
        } else if (kosten == *anruf.GuenstigsteKosten) {
            anruf.Guenstigste += ", " + liste.Eintrag(i).Name.str();
        }
    }
}

} // namespace

TAnruf AnrufBewerten(const TAnrufAngaben& angaben, const TDatenbestand& daten,
                     const TVorwahlliste& vorwahlen) {
    TAnruf anruf;
    anruf.Beginn = angaben.Beginn;
    anruf.Gewaehlt = angaben.Gewaehlt;
    anruf.Dauer = angaben.Dauer;
    anruf.Quelle = angaben.Quelle;
    anruf.Datenstand = daten.Festnetz.GetDatenstand();
    std::string rest = angaben.Gewaehlt;
    if (!angaben.Amtsholung.empty() && rest.starts_with(angaben.Amtsholung)) {
        anruf.Amtsholung = angaben.Amtsholung;
        rest.erase(0, angaben.Amtsholung.size());
    }
    rest = OhnePlus(rest);
    const int anbieter = AnbieterAusVorwahl(daten.Festnetz, rest);
    if (anbieter < 0)
        return anruf;
    const TAnbieterDaten& rec = daten.Festnetz.Eintrag(anbieter);
    anruf.Anbieter = rec.Name.str();
    anruf.Netzvorwahl = rec.Netzvorwahl.str();
    if (rest.starts_with(anruf.Netzvorwahl))
        rest.erase(0, anruf.Netzvorwahl.size());
    if (!ZoneBestimmen(anruf, rest, angaben.EigeneVorwahl, vorwahlen, daten.Laender)) {
        anruf.Tarifbereich = -1;
        anruf.Land.clear();
        return anruf;
    }
    if (angaben.Dauer)
        Bepreisen(anruf, anbieter, *angaben.Dauer, daten);
    return anruf;
}

} // namespace brisomat
