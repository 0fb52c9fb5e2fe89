#include "app/cli/cli.hpp"

#include "data/codepage.hpp"
#include "data/convert.hpp"

#include <algorithm>
#include <ostream>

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

void Ausgeben(std::ostream& aus, const std::string& text) {
    aus << Cp1252ToUtf8(text);
}

} // namespace brisomat::cli
