// The router's dial help over TR-064 without a network: finding the service in a device
// description, the SOAP envelope, reading answers and faults, and the user's messages.
#include "dialing/tr064.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// A description as routers send it: the service sits in a device two levels down, after
// services of the same shape, with the default namespace on the root.
constexpr const char* Beschreibung = R"(<?xml version="1.0"?>
<root xmlns="urn:dslforum-org:device-1-0">
<!-- <service><serviceType>urn:dslforum-org:service:X_VoIP:1</serviceType>
     <controlURL>/falsch</controlURL></service> -->
<device><deviceType>urn:dslforum-org:device:InternetGatewayDevice:1</deviceType>
 <serviceList>
  <service><serviceType>urn:dslforum-org:service:DeviceInfo:1</serviceType>
   <controlURL>/upnp/control/deviceinfo</controlURL></service>
 </serviceList>
 <deviceList><device><deviceList><device><serviceList>
  <service>
   <serviceType> urn:dslforum-org:service:X_VoIP:1 </serviceType>
   <serviceId>urn:X_VoIP-com:serviceId:X_VoIP1</serviceId>
   <controlURL>/upnp/control/voip&amp;x</controlURL>
   <eventSubURL/>
  </service>
 </serviceList></device></deviceList></device></deviceList>
</device></root>)";

// The commented-out service has the wanted type and comes first, so a plain text search would
// return /falsch. The real entry has blanks around its type, which must be trimmed, and an &amp;
// in its URL, which must come back as a plain &.
TEST(Tr064Description, FindsTheServiceAtAnyDepthAndIgnoresComments) {
    EXPECT_EQ(SteuerAdresse(Beschreibung, DienstVoip), "/upnp/control/voip&x");
    EXPECT_EQ(SteuerAdresse(Beschreibung, DienstGeraeteInfo), "/upnp/control/deviceinfo");
}

// Every case must give no value at all rather than an empty or partial address. The first filled
// case differs from the wanted type only in its version, 2 instead of 1, so the type has to match
// as a whole.
TEST(Tr064Description, ReportsAMissingServiceOrBrokenText) {
    const char* faelle[] = {
        "",
        "<root><device><serviceList><service><serviceType>urn:dslforum-org:service:"
        "X_VoIP:2</serviceType><controlURL>/x</controlURL></service></serviceList></device>"
        "</root>",
        // a service without its control URL
        "<root><service><serviceType>urn:dslforum-org:service:X_VoIP:1</serviceType>"
        "</service></root>",
        // cut off inside the service
        "<root><service><serviceType>urn:dslforum-org:service:X_VoIP:1</serviceType>"
        "<controlURL>/x</controlURL",
        "not xml at all",
    };
    for (const char* fall : faelle)
        EXPECT_FALSE(SteuerAdresse(fall, DienstVoip).has_value()) << fall;
}

TEST(Tr064Soap, BuildsTheEnvelopeWithEscapedUtf8Arguments) {
    // The argument is Latin-1, where \xFC is ü, and the envelope must carry it as the UTF-8 bytes
    // C3 BC. The literal is split after \xFC because the following "c" would otherwise be read as
    // another hexadecimal digit.
    const std::string anfrage = SoapAnfrage(DienstVoip, AktionWaehlhilfeSetzen,
                                            {{ArgTelefonName, "K\xFC"
                                                              "che <&\"'>"}});
    // Each of the five characters with a meaning in XML has to appear as its entity, and the
    // action's prefix has to be bound to the service type.
    EXPECT_NE(anfrage.find("<s:Body><u:X_AVM-DE_DialSetConfig "
                           "xmlns:u=\"urn:dslforum-org:service:X_VoIP:1\">"
                           "<NewX_AVM-DE_PhoneName>K\xC3\xBC"
                           "che &lt;&amp;&quot;&apos;&gt;"
                           "</NewX_AVM-DE_PhoneName></u:X_AVM-DE_DialSetConfig></s:Body>"),
              std::string::npos)
        << anfrage;
    // The header value is the service type and the action name joined by a #.
    EXPECT_EQ(SoapAktion(DienstVoip, AktionWaehlen),
              "urn:dslforum-org:service:X_VoIP:1#X_AVM-DE_DialNumber");
    // The answer reader reads back what the builder wrote.
    const std::string antwort = "<s:Envelope><s:Body><u:X_AVM-DE_DialSetConfigResponse>" +
                                anfrage.substr(anfrage.find("<NewX"));
    // The text is cut from the request, so its closing tag lacks the Response suffix of the
    // opening one. The value is still found, with its entities resolved and its UTF-8 turned back
    // into Latin-1.
    EXPECT_EQ(SoapAntwortLesen(antwort, "X_AVM-DE_DialSetConfig").Wert(ArgTelefonName),
              "K\xFC"
              "che <&\"'>");
}

TEST(Tr064Soap, ReadsResponsesAndFaultsInAnyNamespace) {
    // An answer is either a response, a fault with a code, or unreadable. A fault counts as
    // readable, so Lesbar alone does not mean success.
    struct Fall {
        const char* Antwort;
        std::optional<int> Code;
        const char* Name; // the phone name read, with no fault
        bool Lesbar;
    };
    // Decimal &#228; and hexadecimal &#xE4; both become the Latin-1 byte E4. Prefixes are ignored
    // and blanks around a code are trimmed, so " 820 " gives 820. A code such as "abc" makes the
    // answer unreadable instead of yielding a fault with some made-up number.
    const Fall faelle[] = {
        {"<s:Envelope><s:Body><u:X_AVM-DE_GetPhonePortResponse xmlns:u=\"x\">"
         "<NewX_AVM-DE_PhoneName>Wohnzimmer &#228; &#xE4;</NewX_AVM-DE_PhoneName>"
         "</u:X_AVM-DE_GetPhonePortResponse></s:Body></s:Envelope>",
         std::nullopt, "Wohnzimmer \xE4 \xE4", true},
        {"<s:Envelope><s:Body><s:Fault><faultcode>s:Client</faultcode><detail>"
         "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>713</errorCode>"
         "<errorDescription>SpecifiedArrayIndexInvalid</errorDescription></UPnPError>"
         "</detail></s:Fault></s:Body></s:Envelope>",
         713, "", true},
        {"<Envelope><Body><Fault><detail><e:UPnPError xmlns:e=\"y\"><e:errorCode> 820 "
         "</e:errorCode></e:UPnPError></detail></Fault></Body></Envelope>",
         820, "", true},
        // an empty response is still a response
        {"<X_AVM-DE_GetPhonePortResponse/>", std::nullopt, "", true},
        {"<html>Bad gateway</html>", std::nullopt, "", false},
        {"<UPnPError><errorCode>abc</errorCode></UPnPError>", std::nullopt, "", false},
    };
    for (const Fall& f : faelle) {
        const TSoapAntwort a = SoapAntwortLesen(f.Antwort, AktionTelefon);
        EXPECT_EQ(a.Fehlercode, f.Code) << f.Antwort;
        // Asking for an argument the answer does not contain yields an empty string, which is what
        // the fault cases rely on.
        EXPECT_EQ(a.Wert(ArgTelefonName), f.Name) << f.Antwort;
        EXPECT_EQ(a.Lesbar, f.Lesbar) << f.Antwort;
    }
}

TEST(Tr064Messages, NameWhatToChangeOnTheRouterPerStep) {
    using A = TRouterFehlerart;
    using S = TRouterSchritt;
    // The step is part of the case because the text depends on where the error happened as well as
    // on its kind.
    struct Fall {
        S Schritt;
        TRouterFehler Fehler;
        const char* Enthaelt;
    };
    // The same kind of fault reads differently by code: 899 has no constant here and gets the text
    // about dial help being switched off, while FehlerIntern names the setting to switch on. The
    // certificate cases pass 64 equal digits, so the display form of the unknown one must contain
    // "AA:AA:". The expected texts are Latin-1, as the \xFC and \xE4 bytes show.
    const Fall faelle[] = {
        {S::Anmeldung, {A::Kennwort}, "Kennwort sind falsch"},
        {S::Waehlhilfe, {A::Kennwort}, "Kennwort sind falsch"},
        {S::Anmeldung, {A::Fault, FehlerAktion}, "Zugriff f\xFCr Anwendungen zulassen"},
        {S::Anmeldung, {A::Fault, FehlerRecht}, "Recht f\xFCr Telefonie"},
        {S::Waehlhilfe, {A::Fault, FehlerIntern}, "\"W\xE4hlhilfe verwenden\" ein"},
        {S::Waehlhilfe, {A::KeineWaehlhilfe}, "das Telefon, das klingeln soll"},
        {S::Waehlhilfe, {A::Fault, 899}, "W\xE4hlhilfe des Routers ist ausgeschaltet"},
        {S::Anmeldung, {A::Ueberlastet, HttpUeberlastet}, "Warten Sie einige Minuten"},
        {S::Dienst, {A::KeinDienst}, "X_VoIP"},
        {S::Beschreibung, {A::HttpStatus, 404}, "Antwort 404"},
        {S::Telefone, {A::KeinTelefon}, "kein Telefon eingerichtet"},
        {S::Waehlen, {A::Fault, FehlerArgumente}, "lehnt die Nummer ab"},
        {S::Waehlen, {A::Fault, FehlerIntern}, "\"W\xE4hlhilfe verwenden\" ein"},
        {S::Beschreibung, {A::Zeitlimit}, "nicht rechtzeitig"},
        {S::Beschreibung, {A::ZertifikatUnbekannt, 0, std::string(64, 'a')}, "AA:AA:"},
        {S::Beschreibung, {A::ZertifikatGeaendert, 0, std::string(64, 'b')}, "abgelehnt"},
    };
    // Only a characteristic part of each message is compared, so the rest of the wording may
    // change. On a mismatch the step and the full message are printed.
    for (const Fall& f : faelle)
        EXPECT_NE(RouterMeldung(f.Schritt, f.Fehler).find(f.Enthaelt), std::string::npos)
            << SchrittName(f.Schritt) << ": " << RouterMeldung(f.Schritt, f.Fehler);
}

TEST(Tr064Fingerprint, AcceptsColonsAndCaseAndRefusesAnythingElse) {
    const std::string hex = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    // Formatting for display and normalising again must give back the same 64 lower-case digits.
    EXPECT_EQ(FingerabdruckNormal(FingerabdruckAnzeige(hex)), hex);
    EXPECT_EQ(
        FingerabdruckNormal("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"),
        hex);
    // Two digits are missing here, leaving 62. The next case has the right length of 64 but ends
    // in "g". Both give an empty string, not a shortened fingerprint.
    EXPECT_EQ(FingerabdruckNormal(hex.substr(2)), "");
    EXPECT_EQ(FingerabdruckNormal(hex.substr(1) + "g"), "");
    // The display form is made of pairs in upper case and does not insist on the full length: four
    // digits are enough to give 0A:FF.
    EXPECT_EQ(FingerabdruckAnzeige("0aff").substr(0, 5), "0A:FF");
}

} // namespace
} // namespace brisomat
