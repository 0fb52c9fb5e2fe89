#include "dialing/zone_detection.hpp"

#include "data/convert.hpp"
#include "data/text.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace brisomat {
namespace {

struct TMobilnetz {
    int Tarifbereich;
    std::initializer_list<int> Vorwahlen; // area codes as integers, without the leading 0
};

const std::array<TMobilnetz, 4> Mobilnetze{{
    {4, {151, 160, 170, 171, 175}}, // Mobil D1
    {5, {152, 162, 172, 173, 174}}, // Mobil Vodafone
    {6, {155, 163, 177, 178}},      // Mobil E-Plus
    {7, {159, 176, 179}},           // Mobil o2-Genion
}};

constexpr const char* Blank = " ";
constexpr const char* Auslandskennung = "00";

// Only an entry's text before its first blank is an area code. The entered code holds no
// blank, so it matches when the entry starts with it and a blank or the end follows.
bool EintragPasst(const std::string& zeile, const std::string& code) {
    return zeile.starts_with(code) && (zeile.size() == code.size() || zeile[code.size()] == ' ');
}

// Near zone when the code is in lines 1 .. N, Region 50 when in a later line.
int ZoneAusListe(const TVorwahlliste& liste, const std::string& code) {
    if (liste.empty())
        return TarifbereichFern;
    const std::size_t nah = NahbereichAnzahl(liste);
    for (std::size_t i = 1; i < liste.size(); ++i)
        if (EintragPasst(liste[i], code))
            return i <= nah ? TarifbereichNahbereich : TarifbereichRegion50;
    return TarifbereichFern;
}

int MobilZone(int wert, int zone) {
    for (const TMobilnetz& netz : Mobilnetze)
        if (std::find(netz.Vorwahlen.begin(), netz.Vorwahlen.end(), wert) != netz.Vorwahlen.end())
            return netz.Tarifbereich;
    return zone;
}

int LandSuchen(const TAusland& laender, const std::string& code) {
    for (std::size_t i = 0; i < laender.Laender.size(); ++i)
        if (laender.Laender[i].Vorwahl == code)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TZonenEntscheidung ZoneErmitteln(const std::string& eingabe,
                                 const std::optional<std::string>& eigeneVorwahl,
                                 const TVorwahlliste& liste, const TAusland& laender) {
    TZonenEntscheidung e;
    const std::string code = ZeichenEntfernen(Blank, eingabe);
    const std::string eigene = ZeichenEntfernen(Blank, eigeneVorwahl.value_or(""));
    if (code.empty()) {
        e.Leer = true;
        return e;
    }
    try {
        e.Tarifbereich = MobilZone(ZiffernZuInt(code), ZoneAusListe(liste, code));
        if (eigene.empty())
            e.HinweisEigeneVorwahl = true;
        else if (ZiffernZuInt(eigene) == ZiffernZuInt(code))
            e.Tarifbereich = TarifbereichOrt;
    } catch (const EConvertError& fehler) {
        return TZonenEntscheidung{.Fehler = fehler.what()};
    }
    e.AuslandGefragt = code.starts_with(Auslandskennung) && code != VorwahlFreecall;
    if (e.AuslandGefragt)
        e.Land = LandSuchen(laender, code);
    return e;
}

std::vector<std::string> MobilVorwahlen() {
    std::vector<std::string> codes;
    for (const TMobilnetz& netz : Mobilnetze)
        for (int wert : netz.Vorwahlen)
            codes.push_back("0" + std::to_string(wert));
    return codes;
}

} // namespace brisomat
