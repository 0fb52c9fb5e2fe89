/*
 * Moves the user's options between the settings file, TOptionen and the running program's
 * TParameter. OptionenLesen fills the struct, OptionenSchreiben stores it, and
 * ParameterAusOptionen hands on the part that the main window's state follows. The dialing way
 * lives under two keys, Waehlweg and Wahlhilfe, which are written together so that they agree. The
 * provider selections travel apart from the struct, as one digit per list position, so a stored
 * text fits only a list in the same order.
 */
#include "settings/options.hpp"

#include <algorithm>

namespace brisomat {
namespace {

// The dialog's default where the key table gives one of its own.
std::string DialogWert(const TIniDatei& ini, const TEinstellung& e) {
    // The test is for a null pointer, not for empty text: with Vorwahl missing, the dialog gets
    // that key's own default and not the marker "ERROR".
    return ini.ReadString(e.Sektion, e.Schluessel, e.DialogVorgabe ? e.DialogVorgabe : e.Vorgabe);
}

// Goes through the number and back, so the edit gets plain decimal text; with DauerMin missing it
// is "10".
std::string ZahlText(const TIniDatei& ini, const TEinstellung& e) {
    return std::to_string(ini.ReadInteger(e));
}

} // namespace

const char* WaehlwegText(TWaehlweg weg) {
    switch (weg) {
    case TWaehlweg::Wahlhilfe:
        return "Desktop";
    case TWaehlweg::Leitung:
        return "Modem";
    case TWaehlweg::Router:
        return "Router";
    }
    // Reached only by a value that no case names. WaehlwegLesen matches no way to an empty word
    // and would then go by Wahlhilfe.
    return "";
}

TWaehlweg WaehlwegLesen(const TIniDatei& ini) {
    const std::string text = ini.ReadString(Einstellung::Waehlweg);
    for (const TWaehlweg weg : {TWaehlweg::Wahlhilfe, TWaehlweg::Leitung, TWaehlweg::Router})
        if (text == WaehlwegText(weg))
            return weg;
    // The comparison above is exact, so a missing key ("ERROR") and a misspelled word such as
    // "router" both end here. The old switch knows two ways only; this line never gives Router.
    return ini.ReadBool(Einstellung::Wahlhilfe) ? TWaehlweg::Wahlhilfe : TWaehlweg::Leitung;
}

TOptionen OptionenLesen(const TIniDatei& ini) {
    TOptionen o;
    o.Tarifbereich = ini.ReadInteger(Einstellung::Tarifbereich);
    o.Ausland = ini.ReadInteger(Einstellung::Ausland);
    o.DauerStd = ZahlText(ini, Einstellung::DauerStd);
    o.DauerMin = ZahlText(ini, Einstellung::DauerMin);
    o.DauerSek = ZahlText(ini, Einstellung::DauerSek);
    o.Farbig = ini.ReadBool(Einstellung::Farbig);
    o.Taktung = ini.ReadBool(Einstellung::Taktung);
    o.Digitaluhr = ini.ReadBool(Einstellung::Digitaluhr);
    o.Fenstergroesse = ini.ReadBool(Einstellung::Fenstergroesse);
    o.MobilnummernAn = ini.ReadBool(Einstellung::MobilnummernAn);
    o.Auswahl = ini.ReadBool(Einstellung::Auswahl);
    o.Prefix = DialogWert(ini, Einstellung::Prefix);
    o.Automatisch = ini.ReadBool(Einstellung::Automatisch);
    o.Vorwahl = DialogWert(ini, Einstellung::Vorwahl);
    o.Update = ini.ReadBool(Einstellung::Update);
    o.Daten = DialogWert(ini, Einstellung::Daten);
    o.Modem = DialogWert(ini, Einstellung::Modem);
    o.FensterWidth = ini.ReadInteger(Einstellung::FensterWidth);
    o.FensterHeight = ini.ReadInteger(Einstellung::FensterHeight);
    o.Waehlweg = WaehlwegLesen(ini);
    o.Router = ini.ReadString(Einstellung::Router);
    o.RouterBenutzer = ini.ReadString(Einstellung::RouterBenutzer);
    o.RouterHttps = ini.ReadBool(Einstellung::RouterHttps);
    o.RouterTelefon = ini.ReadString(Einstellung::RouterTelefon);
    o.Anrufmonitor = ini.ReadBool(Einstellung::Anrufmonitor);
    o.Preiswarnung = ini.ReadBool(Einstellung::Preiswarnung);
    // Brings a number edited into the file back into range: 0 becomes 1 and 90 becomes 60.
    // OptionenSchreiben stores the value as given, so the range is enforced on reading.
    o.Warnvorlauf = std::clamp(ini.ReadInteger(Einstellung::Warnvorlauf), WarnvorlaufMindestens,
                               WarnvorlaufHoechstens);
    o.Blockwarnung = ini.ReadBool(Einstellung::Blockwarnung);
    return o;
}

// The window size in `o` is left out on purpose of the split with FenstergroesseSchreiben: it
// dates from the last reading and would overwrite a newer stored size.
void OptionenSchreiben(TIniDatei& ini, const TOptionen& o) {
    ini.WriteInteger(Einstellung::Tarifbereich, o.Tarifbereich);
    ini.WriteInteger(Einstellung::Ausland, o.Ausland);
    ini.WriteString(Einstellung::DauerStd, o.DauerStd);
    ini.WriteString(Einstellung::DauerMin, o.DauerMin);
    ini.WriteString(Einstellung::DauerSek, o.DauerSek);
    ini.WriteBool(Einstellung::Farbig, o.Farbig);
    ini.WriteBool(Einstellung::Taktung, o.Taktung);
    ini.WriteBool(Einstellung::Digitaluhr, o.Digitaluhr);
    ini.WriteBool(Einstellung::Fenstergroesse, o.Fenstergroesse);
    ini.WriteBool(Einstellung::MobilnummernAn, o.MobilnummernAn);
    // Wahlhilfe stays the desktop switch, so older versions still find a way they know.
    ini.WriteBool(Einstellung::Wahlhilfe, o.Waehlweg == TWaehlweg::Wahlhilfe);
    ini.WriteBool(Einstellung::Auswahl, o.Auswahl);
    ini.WriteString(Einstellung::Prefix, o.Prefix);
    ini.WriteBool(Einstellung::Automatisch, o.Automatisch);
    // Reading and then writing the options turns a missing Vorwahl into a stored empty one, which
    // EigeneVorwahl from then on reports as the user's own.
    ini.WriteString(Einstellung::Vorwahl, o.Vorwahl);
    ini.WriteBool(Einstellung::Update, o.Update);
    ini.WriteString(Einstellung::Daten, o.Daten);
    ini.WriteString(Einstellung::Modem, o.Modem);
    // Must agree with Wahlhilfe above: for the router this holds "Router" and the switch "0", so a
    // reader that knows only the switch takes the modem.
    ini.WriteString(Einstellung::Waehlweg, WaehlwegText(o.Waehlweg));
    ini.WriteString(Einstellung::Router, o.Router);
    ini.WriteString(Einstellung::RouterBenutzer, o.RouterBenutzer);
    ini.WriteBool(Einstellung::RouterHttps, o.RouterHttps);
    ini.WriteString(Einstellung::RouterTelefon, o.RouterTelefon);
    ini.WriteBool(Einstellung::Anrufmonitor, o.Anrufmonitor);
    ini.WriteBool(Einstellung::Preiswarnung, o.Preiswarnung);
    ini.WriteInteger(Einstellung::Warnvorlauf, o.Warnvorlauf);
    ini.WriteBool(Einstellung::Blockwarnung, o.Blockwarnung);
}

// Reads with the table's general default rather than through DialogWert, because only the marker
// tells a missing key from an empty entry.
std::optional<std::string> EigeneVorwahl(const TIniDatei& ini) {
    std::string wert = ini.ReadString(Einstellung::Vorwahl);
    if (wert == WertFehlt)
        return std::nullopt;
    return wert;
}

void FenstergroesseSchreiben(TIniDatei& ini, int breite, int hoehe) {
    ini.WriteInteger(Einstellung::FensterWidth, breite);
    ini.WriteInteger(Einstellung::FensterHeight, hoehe);
}

// Fields of `p` not named here keep their values. Wahlhilfe becomes false for the modem and the
// router alike, so it cannot tell these two apart.
void ParameterAusOptionen(const TOptionen& o, TParameter& p) {
    p.Farbig = o.Farbig;
    p.Taktung = o.Taktung;
    p.Digitaluhr = o.Digitaluhr;
    p.Automatisch = o.Automatisch;
    p.Prefix = o.Prefix;
    p.Fenstergroesse = o.Fenstergroesse;
    p.Wahlhilfe = o.Waehlweg == TWaehlweg::Wahlhilfe;
}

void ParameterNachEinstellungen(const TIniDatei& ini, TParameter& p) {
    ParameterAusOptionen(OptionenLesen(ini), p);
}

void AuswahlAnwenden(TAnbieter& liste, const std::string& wert) {
    if (wert == WertFehlt)
        return;
    // For four providers and the text "101" the flags become on, off, on, off. The length is
    // checked before the character is read; any character but '1' means off, and surplus
    // characters are ignored.
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, static_cast<std::size_t>(i) < wert.size() &&
                              wert[static_cast<std::size_t>(i)] == '1');
}

std::string AuswahlText(const TAnbieter& liste) {
    std::string text;
    for (int i = 0; i < liste.Count(); ++i)
        text += liste.IsAktiv(i) ? '1' : '0';
    return text;
}

namespace {

const TEinstellung& AuswahlSchluessel(bool internet) {
    return internet ? Einstellung::Internet : Einstellung::Festnetz;
}

} // namespace

void AuswahlLesen(const TIniDatei& ini, TAnbieter& liste, bool internet) {
    AuswahlAnwenden(liste, ini.ReadString(AuswahlSchluessel(internet)));
}

void AuswahlSchreiben(TIniDatei& ini, const TAnbieter& liste, bool internet) {
    // An empty text is not the marker "ERROR": stored for a list that failed to load, it would
    // switch off every provider at the next reading.
    if (liste.Count() > 0)
        ini.WriteString(AuswahlSchluessel(internet), AuswahlText(liste));
}

} // namespace brisomat
