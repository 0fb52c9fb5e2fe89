#include "info/short_info.hpp"

#include "data/convert.hpp"
#include "tariff/tariff_fields.hpp"

namespace brisomat {
namespace {

// Fields that mean "nothing" when they hold exactly this text.
constexpr const char* KeinBetrag = "0";

std::string AnmeldungText(bool anmeldung) {
    return anmeldung ? TextAnmeldungNoetig : TextAnmeldungUnnoetig;
}

// The charge per dial-in, from the fee of tariff line 0, as written.
std::string EinwahlText(const std::string& entgelt) {
    if (entgelt == KeinBetrag)
        return "Es werden keine Extrakosten f\xFCr die Einwahl berechnet.";
    return "Pro Einwahl werden " + entgelt + " \x80 berechnet.";
}

// "fee#hours": a fee above 0 is a monthly base fee, with its included hours when there
// are any; no fee with hours is a minimum use. Without "#" the fee part is empty and the
// whole text is the hours, which fails to read.
void GrundgebuehrZeilen(const std::string& grundgebuehr, std::vector<std::string>& zeilen) {
    if (grundgebuehr == KeinBetrag)
        return;
    const std::string gebuehr(FeldVor(grundgebuehr, '#'));
    const std::string stunden(FeldNach(grundgebuehr, '#'));
    const double gebuehrWert = Dezimalzahl(gebuehr);
    const double stundenWert = Dezimalzahl(stunden);
    if (gebuehrWert > 0) {
        zeilen.push_back("Die Grundgeb\xFChr pro Monat betr\xE4gt " + gebuehr + " \x80.");
        if (stundenWert > 0)
            zeilen.push_back("In der Grundgeb\xFChr sind " + stunden + " Freistunden enthalten.");
    } else if (stundenWert > 0) {
        zeilen.push_back("Die Mindestnutzung betr\xE4gt " + stunden + " Stunden pro Monat.");
    }
}

} // namespace

std::vector<std::string> KurzinfoFestnetz(const TAnbieterDaten& d) {
    const TAnbieterAngaben& a = *d.Angaben;
    std::vector<std::string> zeilen{d.Name, a.Homepage.str(), d.Netzvorwahl.str(), a.Hotline,
                                    AnmeldungText(d.Anmeldung)};
    if (d.CallByCall)
        zeilen.emplace_back("Call-by-Call");
    if (d.PreSelection)
        zeilen.emplace_back("Pre-Selection");
    zeilen.emplace_back();
    zeilen.push_back(a.Besonderheiten);
    return zeilen;
}

std::vector<std::string> KurzinfoInternet(const TAnbieterDaten& d) {
    const TAnbieterAngaben& a = *d.Angaben;
    std::vector<std::string> zeilen{d.Name,
                                    a.Homepage.str(),
                                    a.Einwahlnummer.str(),
                                    AnmeldungText(d.Anmeldung),
                                    a.Benutzername.str(),
                                    a.Kennwort.str(),
                                    {}};
    zeilen.push_back(EinwahlText(d.Tarife.empty() ? std::string() : d.Tarife.front().Entgelt));
    GrundgebuehrZeilen(a.Grundgebuehr, zeilen);
    if (a.Freistunden != 0)
        zeilen.push_back("Es sind " + std::to_string(a.Freistunden) + " Freistunden enthalten.");
    if (!a.Besonderheiten.empty())
        zeilen.push_back(a.Besonderheiten);
    return zeilen;
}

std::vector<std::string> Kurzinfo(const TAnbieterDaten& d) {
    return d.Internet ? KurzinfoInternet(d) : KurzinfoFestnetz(d);
}

std::vector<std::string> KurzinfoBeschriftungen(bool internet) {
    if (internet)
        return {"Internetanbieter", "Homepage", "Einwahlnummer", "Anmeldung",
                "Benutzername",     "Kennwort", "Besonderheiten"};
    return {"Telefongesellschaft", "Homepage", "Netzvorwahl",   "Hotline",
            "Anmeldung",           "Tarif",    "Besonderheiten"};
}

} // namespace brisomat
