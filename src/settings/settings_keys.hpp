// Every key of the settings file "Kalvino.ini" with its section and default. Readers and
// writers name a key only through this table.
#pragma once

namespace brisomat {

struct TEinstellung {
    const char* Sektion;
    const char* Schluessel; // Windows-1252 bytes
    const char* Vorgabe;    // default when the key is missing
    // The settings dialog's own default where it differs from the one above, else nullptr.
    const char* DialogVorgabe = nullptr;
};

// Marks a missing key where "no value" must differ from every stored value.
inline constexpr const char* WertFehlt = "ERROR";

namespace Einstellung {
inline constexpr TEinstellung Daten{"Verzeichnisse", "Daten", ""};
inline constexpr TEinstellung Festnetz{"Option", "Festnetz", WertFehlt};
inline constexpr TEinstellung Internet{"Option", "Internet", WertFehlt};
inline constexpr TEinstellung DauerStd{"Voreinstellungen", "DauerStd", "0"};
inline constexpr TEinstellung DauerMin{"Voreinstellungen", "DauerMin", "10"};
inline constexpr TEinstellung DauerSek{"Voreinstellungen", "DauerSek", "1"};
inline constexpr TEinstellung Tarifbereich{"Voreinstellungen", "Tarifbereich", "0"};
inline constexpr TEinstellung Ausland{"Voreinstellungen", "Ausland", "0"};
inline constexpr TEinstellung FensterWidth{"Voreinstellungen", "FensterWidth", "571"};
inline constexpr TEinstellung FensterHeight{"Voreinstellungen", "FensterHeight", "511"};
inline constexpr TEinstellung Farbig{"Diverses", "Farbig", "1"};
inline constexpr TEinstellung Taktung{"Diverses", "Taktung", "1"};
inline constexpr TEinstellung Digitaluhr{"Diverses", "Digitaluhr", "1"};
inline constexpr TEinstellung Fenstergroesse{"Diverses",
                                             "Fenstergr\xF6\xDF"
                                             "e",
                                             "0"};
inline constexpr TEinstellung Update{"Diverses", "Update", "0"};
inline constexpr TEinstellung MobilnummernAn{"Diverses", "MobilnummernAn", "0"};
// The program's home page (update button, report footer, information dialog), the
// publisher's notice of the reports and the information dialog, and the update server's
// base URL, in front of "/brisom/update.dat".
inline constexpr TEinstellung Homepage{"Diverses", "Homepage", "https://brisomat.example/"};
inline constexpr TEinstellung Herausgeberhinweis{"Diverses", "Herausgeberhinweis",
                                                 "Herausgegeben von den Brisomat-Entwicklern"};
inline constexpr TEinstellung UpdateServer{"Diverses", "UpdateServer",
                                           "https://brisomat.example"};
inline constexpr TEinstellung Wahlhilfe{"LCR", "Wahlhilfe", "1"};
inline constexpr TEinstellung Automatisch{"LCR", "Automatisch", "0"};
inline constexpr TEinstellung Prefix{"LCR", "Prefix", "0"};
inline constexpr TEinstellung Auswahl{"LCR", "Auswahl", "1"};
// The serial device of the modem that places calls when the desktop's dialer is not used.
inline constexpr TEinstellung Modem{"LCR", "Modem", "/dev/ttyACM0"};
// The way calls leave the program: "Desktop", "Modem" or "Router". Files without the key
// keep their way through Wahlhilfe (1 the desktop, 0 the modem), which is still written.
inline constexpr TEinstellung Waehlweg{"LCR", "Waehlweg", WertFehlt};
// The router that dials: its address ("HOST" or "HOST:PORT", the plain TR-064 port), the
// login's user (the password lives in the desktop's secret store), HTTPS, the trusted
// certificate's SHA-256 fingerprint, the phone that rings and the call monitor.
inline constexpr TEinstellung Router{"LCR", "Router", "fritz.box"};
inline constexpr TEinstellung RouterBenutzer{"LCR", "RouterBenutzer", ""};
inline constexpr TEinstellung RouterHttps{"LCR", "RouterHTTPS", "1"};
inline constexpr TEinstellung RouterZertifikat{"LCR", "RouterZertifikat", ""};
inline constexpr TEinstellung RouterTelefon{"LCR", "RouterTelefon", ""};
inline constexpr TEinstellung Anrufmonitor{"LCR", "Anrufmonitor", "0"};
// The call monitor's TCP port on the router (not in the dialog: routers use 1012).
inline constexpr TEinstellung AnrufmonitorPort{"LCR", "AnrufmonitorPort", "1012"};
// The live meter: a warning the lead time in minutes (1 to 60) before the price of a
// running call rises, and one before each new charge of a block of a minute or longer.
inline constexpr TEinstellung Preiswarnung{"LCR", "Preiswarnung", "1"};
inline constexpr TEinstellung Warnvorlauf{"LCR", "Warnvorlauf", "5"};
inline constexpr TEinstellung Blockwarnung{"LCR", "Blockwarnung", "0"};
// The zone detection tells a missing own area code by "ERROR"; the dialog shows it empty.
inline constexpr TEinstellung Vorwahl{"LCR", "Vorwahl", WertFehlt, ""};

} // namespace Einstellung

} // namespace brisomat
