#include "app/cli/cli.hpp"

#include "app/startup.hpp"
#include "data/codepage.hpp"
#include "data/convert.hpp"
#include "data/text.hpp"
#include "settings/provider_selection.hpp"

#include <algorithm>
#include <ostream>
#include <unistd.h>

namespace brisomat::cli {

TKontext::TKontext(std::string datenOrdner, std::optional<std::string> iniPfad,
                   std::unique_ptr<IUhr> uhr, std::ostream& aus, std::ostream& fehler)
    : Aus(aus), Fehler(fehler), Datenordner(std::move(datenOrdner)), UhrQuelle(std::move(uhr)),
      IniDatei(std::make_unique<TIniDatei>(iniPfad.value_or(""))) {}

TDatenbestand& TKontext::Daten() {
    if (!Datenbestand)
        Datenbestand = DatenbestandLaden(Datenordner + AnbieterDatei, *UhrQuelle);
    return *Datenbestand;
}

TDatenbestand& TKontext::BrauchbareDaten() {
    TDatenbestand& daten = Daten();
    if (daten.KeineDaten())
        throw TArbeitsFehler("no usable provider data in " + Datenordner + AnbieterDatei);
    return daten;
}

bool TArgumente::Schalter(const std::string& name) {
    const auto it = std::find(Rest.begin(), Rest.end(), name);
    if (it == Rest.end())
        return false;
    Rest.erase(it);
    return true;
}

std::optional<std::string> TArgumente::Wert(const std::string& name) {
    const auto it = std::find(Rest.begin(), Rest.end(), name);
    if (it == Rest.end())
        return std::nullopt;
    if (it + 1 == Rest.end())
        throw TAufrufFehler("option " + name + " needs a value");
    std::string wert = *(it + 1);
    Rest.erase(it, it + 2);
    return wert;
}

std::vector<std::string> TArgumente::Positionen() {
    std::vector<std::string> positionen;
    for (const auto& a : Rest) {
        if (a.size() > 1 && a[0] == '-')
            throw TAufrufFehler("unknown option " + a);
        positionen.push_back(a);
    }
    Rest.clear();
    return positionen;
}

void TArgumente::Fertig() const {
    if (!Rest.empty())
        throw TAufrufFehler("unexpected argument " + Rest.front());
}

int ZahlArgument(const std::string& option, const std::string& text) {
    std::int64_t wert = 0;
    if (!TryStrToInt64(text, wert) || wert < INT32_MIN || wert > INT32_MAX)
        throw TAufrufFehler(option + " needs a whole number, not '" + text + "'");
    return static_cast<int>(wert);
}

int BereichArgument(const std::string& option, const std::string& text, int von, int bis) {
    const int wert = ZahlArgument(option, text);
    if (wert < von || wert > bis)
        throw TAufrufFehler(option + " must lie between " + std::to_string(von) + " and " +
                            std::to_string(bis));
    return wert;
}

int DauerArgument(const std::string& text) {
    const std::string rest = TextNach(":", text);
    const std::string h = TextVor(":", text);
    const std::string m = TextVor(":", rest);
    const std::string s = TextNach(":", rest);
    if (h.empty() || m.empty() || s.empty())
        throw TAufrufFehler("--duration needs H:M:S, not '" + text + "'");
    return ZahlArgument("--duration", h) * 3600 + ZahlArgument("--duration", m) * 60 +
           ZahlArgument("--duration", s);
}

int LandArgument(const TAusland& laender, const std::string& name) {
    const std::string gesucht = Utf8ToCp1252(name);
    for (std::size_t i = 0; i < laender.Laender.size(); ++i)
        if (laender.Laender[i].Name == gesucht)
            return static_cast<int>(i);
    throw TAufrufFehler("no country named '" + name + "'");
}

std::string ProgrammOrdner() {
    std::string pfad(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", pfad.data(), pfad.size());
    if (n <= 0)
        return "./";
    pfad.resize(static_cast<std::size_t>(n));
    return pfad.substr(0, pfad.rfind('/') + 1);
}

void Ausgeben(std::ostream& aus, const std::string& text) {
    aus << Cp1252ToUtf8(text);
}

namespace {

constexpr const char* RegelVorsatz = "rule:";

// "rule:N[,no0190][,mintakt]" on an empty selection of the list.
void RegelAnwenden(TAnbieter& liste, bool internet, const std::string& text) {
    std::vector<std::string> teile{""};
    for (char c : text)
        if (c == ',')
            teile.emplace_back();
        else
            teile.back() += c;
    const int regel = BereichArgument("--select", teile[0], RegelAlleBundesweit, RegelHoechste);
    TFestnetzFilter filter;
    for (std::size_t i = 1; i < teile.size(); ++i) {
        if (teile[i] == "no0190")
            filter.Ohne0190 = true;
        else if (teile[i] == "mintakt")
            filter.MinTakt = true;
        else
            throw TAufrufFehler("--select rule:N takes no0190 and mintakt, not " + teile[i]);
    }
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, false);
    if (internet) {
        TAuswahlListe eintraege = InternetListe(liste);
        InternetRegel(eintraege, liste, regel);
        AuswahlUebernehmen(liste, eintraege);
        return;
    }
    TFestnetzListen listen = FestnetzListen(liste);
    FestnetzRegel(listen, liste, regel, filter);
    AuswahlUebernehmen(liste, listen);
}

} // namespace

void AuswahlArgument(TAnbieter& liste, bool internet, const std::string& auswahl,
                     const TIniDatei& ini) {
    if (auswahl == "ini") {
        AuswahlAnwenden(liste,
                        ini.ReadString(internet ? Einstellung::Internet : Einstellung::Festnetz));
        return;
    }
    if (auswahl.rfind(RegelVorsatz, 0) == 0) {
        RegelAnwenden(liste, internet, auswahl.substr(std::string(RegelVorsatz).size()));
        return;
    }
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, auswahl == "all");
    if (auswahl == "all")
        return;
    std::string rest = auswahl;
    while (!rest.empty()) {
        const int index =
            BereichArgument("--select", TextVorOderGanz(",", rest), 0, liste.Count() - 1);
        liste.SetAktiv(index, true);
        rest = rest.find(',') == std::string::npos ? "" : TextNach(",", rest);
    }
}

} // namespace brisomat::cli
