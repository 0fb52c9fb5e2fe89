// The router's dial help over TR-064: the device description, the SOAP requests and
// answers of the X_VoIP service, and what each failure of the pre-flight check tells the
// user to change on the router. Texts in and out are Windows-1252; the router speaks UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisomat {

// Where the description lies below the router's address, and the router's usual ports.
inline constexpr const char* BeschreibungPfad = "/tr64desc.xml";
inline constexpr int Tr064Port = 49000;
inline constexpr int Tr064SicherPort = 49443;
inline constexpr int MonitorPort = 1012;
inline constexpr const char* RouterVorgabe = "fritz.box";

inline constexpr const char* DienstVoip = "urn:dslforum-org:service:X_VoIP:1";
inline constexpr const char* DienstGeraeteInfo = "urn:dslforum-org:service:DeviceInfo:1";

inline constexpr const char* AktionWaehlen = "X_AVM-DE_DialNumber";
inline constexpr const char* AktionAuflegen = "X_AVM-DE_DialHangup";
inline constexpr const char* AktionWaehlhilfeLesen = "X_AVM-DE_DialGetConfig";
inline constexpr const char* AktionWaehlhilfeSetzen = "X_AVM-DE_DialSetConfig";
inline constexpr const char* AktionTelefon = "X_AVM-DE_GetPhonePort";
inline constexpr const char* AktionSicherPort = "GetSecurityPort";

inline constexpr const char* ArgNummer = "NewX_AVM-DE_PhoneNumber";
inline constexpr const char* ArgTelefonName = "NewX_AVM-DE_PhoneName";
inline constexpr const char* ArgIndex = "NewIndex";
inline constexpr const char* ArgSicherPort = "NewSecurityPort";

// UPnP error codes the router answers with.
inline constexpr int FehlerAktion = 401;    // access for applications off, or no right
inline constexpr int FehlerArgumente = 402; // bad arguments
inline constexpr int FehlerRecht = 606;     // the user lacks the right
inline constexpr int FehlerIndex = 713;     // past the last entry
inline constexpr int FehlerIntern = 820;    // seen when dial help is off
inline constexpr int HttpUeberlastet = 503; // the router throttles logins

// The control URL of the service of that type in a device description, at whatever depth
// of nested devices its service list stands; nothing when the router does not offer it.
std::optional<std::string> SteuerAdresse(std::string_view beschreibung, std::string_view diensttyp);

using TArgumentliste = std::vector<std::pair<std::string, std::string>>;

// The SOAP 1.1 envelope calling `aktion` of `dienst`, each argument an element of the
// action in the service's "u:" namespace, its value XML-escaped.
std::string SoapAnfrage(std::string_view dienst, std::string_view aktion,
                        const TArgumentliste& argumente);
// The SOAPAction header's value.
std::string SoapAktion(std::string_view dienst, std::string_view aktion);

// A SOAP answer: the values of the action's response, or the UPnP error code of a fault.
struct TSoapAntwort {
    TArgumentliste Werte;
    std::optional<int> Fehlercode;
    bool Lesbar = true; // false: neither a response nor a fault
    std::string Wert(std::string_view name) const;
};

// Reads the body of the router's answer to `aktion`: the children of "<aktion>Response",
// or "errorCode" inside "UPnPError" whatever namespace either carries.
TSoapAntwort SoapAntwortLesen(std::string_view antwort, std::string_view aktion);

// How a request to the router failed.
enum class TRouterFehlerart {
    Keiner,
    NichtErreichbar,     // no connection, or it broke off
    Zeitlimit,           // no answer in time
    ZertifikatUnbekannt, // HTTPS: a certificate nobody has trusted yet
    ZertifikatGeaendert, // HTTPS: another certificate than the trusted one
    Kennwort,            // the login was refused: a second challenge for the same request
    Ueberlastet,         // HTTP 503
    HttpStatus,          // another status than 200 or a fault
    Unlesbar,            // an answer that is no SOAP answer or description
    Fault,               // a UPnP fault, Code holds its error code
    KeinDienst,          // the description lacks the X_VoIP service
    KeineWaehlhilfe,     // dial help answers with no phone chosen
    KeinTelefon,         // the router lists no phone
};

struct TRouterFehler {
    TRouterFehler() = default;
    TRouterFehler(TRouterFehlerart art, int code = 0, std::string fingerabdruck = {})
        : Art(art), Code(code), Fingerabdruck(std::move(fingerabdruck)) {}
    TRouterFehlerart Art = TRouterFehlerart::Keiner;
    int Code = 0;              // HTTP status or UPnP error code
    std::string Fingerabdruck; // with the certificate failures
    explicit operator bool() const { return Art != TRouterFehlerart::Keiner; }
};

// The steps of the pre-flight check in their order, then the two requests of a call.
enum class TRouterSchritt {
    Beschreibung,
    Dienst,
    Anmeldung,
    Waehlhilfe,
    Telefone,
    Waehlen,
    Auflegen
};

// The step's name as the command line prints it ("description", "service", "login",
// "dial-help", "phones", "dial", "hangup").
const char* SchrittName(TRouterSchritt schritt);
// The step as the settings dialog lists it.
const char* SchrittText(TRouterSchritt schritt);
// What went wrong at that step and what to change on the router, for the user.
std::string RouterMeldung(TRouterSchritt schritt, const TRouterFehler& fehler);

// A certificate's SHA-256 fingerprint as pinned: 64 hex digits, lower case, or empty when
// the text holds anything else (colons and blanks between the digits are allowed).
std::string FingerabdruckNormal(std::string_view text);
// The fingerprint as users compare it: upper-case byte pairs joined by ":".
std::string FingerabdruckAnzeige(std::string_view normal);

} // namespace brisomat
