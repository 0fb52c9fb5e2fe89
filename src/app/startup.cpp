#include "app/startup.hpp"

#include "data/files.hpp"
#include "data/loader.hpp"
#include "dialing/area_codes.hpp"
#include "phonebook/phone_book.hpp"

#include <filesystem>

namespace brisomat {

std::vector<std::string> DatenOrdnerListe(const std::string& programmOrdner) {
    const std::filesystem::path installation =
        std::filesystem::path(programmOrdner + InstallationsDatenOrdner).lexically_normal();
    return {programmOrdner, installation.string()};
}

bool Installiert(const std::string& programmOrdner) {
    return DateiExistiert(DatenOrdnerListe(programmOrdner).back() + AnbieterDatei);
}

std::string EinstellungsPfad(const std::string& programmOrdner,
                             const std::string& konfigurationsOrdner) {
    if (!Installiert(programmOrdner) && OrdnerBeschreibbar(programmOrdner))
        return programmOrdner + EinstellungsDateiName;
    return konfigurationsOrdner + EinstellungsDateiName;
}

std::string BeigelegteDaten(const std::string& programmOrdner) {
    for (const std::string& ordner : DatenOrdnerListe(programmOrdner))
        if (DateiExistiert(ordner + AnbieterDatei))
            return ordner;
    return programmOrdner;
}

std::string DatenverzeichnisBestimmen(TIniDatei& ini, const std::string& programmOrdner) {
    const std::string datenverzeichnis = ini.ReadString(Einstellung::Daten);
    if (!datenverzeichnis.empty() && DateiExistiert(datenverzeichnis + AnbieterDatei))
        return datenverzeichnis;
    if (!datenverzeichnis.empty()) {
        ini.WriteString(Einstellung::Daten, "");
        ini.UpdateFile();
    }
    return BeigelegteDaten(programmOrdner);
}

std::vector<std::string> VorwahlOrdnerListe(const std::string& datenOrdner,
                                            const std::string& programmOrdner) {
    std::vector<std::string> ordner{"", datenOrdner};
    for (std::string& o : DatenOrdnerListe(programmOrdner))
        ordner.push_back(std::move(o));
    return ordner;
}

std::string VorwahlDateiSuchen(const std::string& datenOrdner, const std::string& programmOrdner) {
    return VorwahlDateiFinden(VorwahlOrdnerListe(datenOrdner, programmOrdner));
}

namespace {

std::string Ordner(const std::string& pfad) {
    return pfad.substr(0, pfad.rfind('/') + 1);
}

} // namespace

std::string AdressbuchPfad(const std::string& einstellungsPfad) {
    return Ordner(einstellungsPfad) + AdressbuchDatei;
}

std::string AnrufprotokollPfad(const std::string& einstellungsPfad) {
    return Ordner(einstellungsPfad) + AnrufprotokollDatei;
}

} // namespace brisomat
