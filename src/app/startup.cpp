/*
 * Locates the settings and data folders by probing for the provider file, and moves stored
 * settings into the provider selection and the presets. The folder list is the common base: the
 * installed test looks at its last entry, the search for bundled data at its entries in order. A
 * data directory from the settings takes precedence over both. Paths are joined as plain strings,
 * so folders must arrive with their trailing separator.
 */
#include "app/startup.hpp"

#include "data/files.hpp"
#include "data/loader.hpp"
#include "settings/options.hpp"

#include <filesystem>

namespace brisomat {

std::vector<std::string> DatenOrdnerListe(const std::string& programmOrdner) {
    const std::filesystem::path installation =
        std::filesystem::path(programmOrdner + InstallationsDatenOrdner).lexically_normal();
    return {programmOrdner, installation.string()};
}

bool Installiert(const std::string& programmOrdner) {
    // Relies on the install folder being the last entry of the list; a folder appended after it
    // would change what counts as installed.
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
    // An empty key is left alone, so the settings are touched only when a stale value has to go.
    if (!datenverzeichnis.empty()) {
        ini.WriteString(Einstellung::Daten, "");
        ini.UpdateFile();
    }
    return BeigelegteDaten(programmOrdner);
}

// Character i switches provider i: "101" on a list of five activates the first and third and
// switches the rest off. Surplus characters are ignored, and a missing value leaves the list as it
// is.
void AuswahlAnwenden(TAnbieter& liste, const std::string& wert) {
    if (wert == WertFehlt)
        return;
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, static_cast<std::size_t>(i) < wert.size() &&
                              wert[static_cast<std::size_t>(i)] == '1');
}

// Counterpart of AuswahlAnwenden, one character per provider. Positions carry the meaning, so
// reordering the list shifts a stored selection.
std::string AuswahlText(const TAnbieter& liste) {
    std::string text;
    for (int i = 0; i < liste.Count(); ++i)
        text += liste.IsAktiv(i) ? '1' : '0';
    return text;
}

TVoreinstellungen VoreinstellungenLesen(const TIniDatei& ini) {
    TVoreinstellungen v{};
    v.DauerStd = ini.ReadInteger(Einstellung::DauerStd);
    v.DauerMin = ini.ReadInteger(Einstellung::DauerMin);
    v.DauerSek = ini.ReadInteger(Einstellung::DauerSek);
    v.Tarifbereich = ini.ReadInteger(Einstellung::Tarifbereich);
    v.Ausland = ini.ReadInteger(Einstellung::Ausland);
    v.Farbig = ini.ReadBool(Einstellung::Farbig);
    v.Taktung = ini.ReadBool(Einstellung::Taktung);
    v.Digitaluhr = ini.ReadBool(Einstellung::Digitaluhr);
    // Derived from the dialing way, not read as a switch of its own.
    v.Wahlhilfe = WaehlwegLesen(ini) == TWaehlweg::Wahlhilfe;
    v.Automatisch = ini.ReadBool(Einstellung::Automatisch);
    v.Prefix = ini.ReadString(Einstellung::Prefix);
    v.Fenstergroesse = ini.ReadBool(Einstellung::Fenstergroesse);
    v.Update = ini.ReadBool(Einstellung::Update);
    v.FensterWidth = ini.ReadInteger(Einstellung::FensterWidth);
    v.FensterHeight = ini.ReadInteger(Einstellung::FensterHeight);
    return v;
}

} // namespace brisomat
