#include "data/model.hpp"

namespace brisomat {

std::string AnzeigeName(const TAnbieterDaten& daten) {
    if (daten.Namenszusatz.empty())
        return daten.Name;
    return daten.Name + " (" + daten.Namenszusatz + ")";
}

TAnbieter::TAnbieter(std::vector<TAnbieterDaten> daten, std::string datenstand)
    : Daten(std::move(daten)), Datenstand(std::move(datenstand)) {}

void TAnbieter::SetAktuell(int i) {
    if (i >= 0 && i < Count())
        Aktuell = i;
}

int TAnbieter::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (Daten[static_cast<std::size_t>(i)].Name == name)
            return i;
    return Count() - 1;
}

int TInternetAnbieter::IndexOf(const std::string& name) const {
    if (name.find('(') == std::string::npos)
        return TAnbieter::IndexOf(name);
    for (int i = 0; i < Count(); ++i) {
        const auto& daten = Daten[static_cast<std::size_t>(i)];
        if (daten.Name + " (" + daten.Namenszusatz + ")" == name)
            return i;
    }
    return Count() - 1;
}

int TarifindexAusBereich(int tarifbereich) {
    if (tarifbereich == TarifbereichOrt)
        return TarifindexOrt;
    if (tarifbereich == TarifbereichInternet)
        return TarifindexInternet;
    return tarifbereich - 1;
}

int LandIndex(const TAusland& ausland, const std::string& name) {
    for (std::size_t i = 0; i < ausland.Laender.size(); ++i)
        if (ausland.Laender[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace brisomat
