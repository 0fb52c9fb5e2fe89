/*
 * Turns router XML into values, and requests and failures into text. A small scanner flattens a
 * document into a list of starts, ends and texts; one reader walks that list for a service's
 * control URL, the other for an action's response values or its error code. In the other direction
 * a request envelope is built from an argument list, converted from Windows-1252 to UTF-8 on the
 * way out just as answers are converted back. The rest words failures for the user by step and
 * kind of failure, and brings certificate fingerprints into their stored and displayed forms.
 * Nothing here keeps state between calls.
 */
#include "dialing/tr064.hpp"

#include "data/codepage.hpp"

#include <cctype>

namespace brisomat {
namespace {

// Just enough XML for descriptions and SOAP answers: elements by their local name (the
// prefix before ":" dropped), text with the five named entities and character references
// resolved, CDATA as text; comments, processing instructions, declarations and attributes
// are skipped.
struct TXmlTeil {
    // The readers rely on each opened element also giving an end, so "<a/>" yields Anfang and Ende
    // with the same name. One element's text may come as several Text parts, for instance around a
    // comment or CDATA, so readers append rather than assign.
    enum TArt { Anfang, Ende, Text } Art;
    std::string Wert; // the local name, or the text
};

// Cuts at the last colon, so "u:GetSecurityPortResponse" becomes "GetSecurityPortResponse" and the
// readers need not know which prefix the router chose. A name without a colon comes back whole.
std::string LokalerName(std::string_view name) {
    const auto doppelpunkt = name.rfind(':');
    return std::string(doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1));
}

// Encodes by range into one to four bytes. For 0xE4 the second branch gives 0xC0 | 3 = 0xC3 and
// 0x80 | 0x24 = 0xA4. Values from 0x110000 upwards append nothing.
void Utf8Anhaengen(std::string& aus, unsigned long zeichen) {
    if (zeichen < 0x80) {
        aus += static_cast<char>(zeichen);
    } else if (zeichen < 0x800) {
        aus += static_cast<char>(0xC0 | (zeichen >> 6));
        aus += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else if (zeichen < 0x10000) {
        aus += static_cast<char>(0xE0 | (zeichen >> 12));
        aus += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else if (zeichen < 0x110000) {
        aus += static_cast<char>(0xF0 | (zeichen >> 18));
        aus += static_cast<char>(0x80 | ((zeichen >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (zeichen & 0x3F));
    }
}

// "&name;" or "&#N;" / "&#xN;"; an unknown or broken reference stays as written.
std::string EntitaetenAufloesen(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ende = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // The longest reference looked at has its semicolon ten characters after the "&". That
        // leaves at most eight digits after "&#", so std::stoul below stays within even a 32-bit
        // unsigned long and cannot throw for range.
        if (ende == std::string_view::npos || ende - i > 10) {
            aus += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, ende - i - 1);
        static constexpr std::pair<std::string_view, char> Benannte[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool erkannt = false;
        for (const auto& [kurz, zeichen] : Benannte)
            if (name == kurz) {
                aus += zeichen;
                erkannt = true;
            }
        if (!erkannt && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string ziffern(name.substr(hex ? 2 : 1));
            // Both checks guard std::stoul, which throws on an empty string (as "&#x;" would give)
            // and would otherwise accept a sign or stop quietly at a stray character.
            if (!ziffern.empty() &&
                ziffern.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") ==
                    std::string::npos) {
                Utf8Anhaengen(aus, std::stoul(ziffern, nullptr, hex ? 16 : 10));
                erkannt = true;
            }
        }
        if (!erkannt) {
            // Copies just the "&" and goes on with the next character, so a real reference inside
            // the rejected stretch is still found: in "& b &lt;" the first "&" stays and "&lt;"
            // becomes "<".
            aus += text[i];
            continue;
        }
        // Lands on the semicolon; the loop's own increment then steps past it.
        i = ende;
    }
    return aus;
}

// The document as a flat sequence of element starts, ends and texts; nothing after a tag
// that is never closed.
std::vector<TXmlTeil> XmlTeile(std::string_view xml) {
    std::vector<TXmlTeil> teile;
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] != '<') {
            const auto naechster = xml.find('<', i);
            // Without another "<" the length wraps round to a huge number, which substr cuts to
            // the end of the text. Line breaks and indentation between tags also become Text
            // parts, and the readers have to ignore them.
            const auto text = xml.substr(i, naechster - i);
            teile.push_back({TXmlTeil::Text, EntitaetenAufloesen(text)});
            i = naechster == std::string_view::npos ? xml.size() : naechster;
            continue;
        }
        // CDATA and comments must be recognised before the general tag branch, because both may
        // contain ">" and would end there too early. CDATA content is taken as it stands, without
        // resolving entities.
        if (xml.substr(i, 9) == "<![CDATA[") {
            const auto ende = xml.find("]]>", i);
            if (ende == std::string_view::npos)
                break;
            teile.push_back({TXmlTeil::Text, std::string(xml.substr(i + 9, ende - i - 9))});
            i = ende + 3;
            continue;
        }
        if (xml.substr(i, 4) == "<!--") {
            const auto ende = xml.find("-->", i);
            if (ende == std::string_view::npos)
                break;
            i = ende + 3;
            continue;
        }
        const auto ende = xml.find('>', i);
        if (ende == std::string_view::npos)
            break;
        const std::string_view tag = xml.substr(i + 1, ende - i - 1);
        i = ende + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '!')
            continue;
        if (tag[0] == '/') {
            teile.push_back({TXmlTeil::Ende, LokalerName(tag.substr(1))});
            continue;
        }
        const bool leer = tag.back() == '/';
        // The slash counts as an end of the name, so "<a/>" yields "a". If nothing ends it, substr
        // takes the whole tag.
        const auto namensende = tag.find_first_of(" \t\r\n/");
        const std::string name = LokalerName(tag.substr(0, namensende));
        teile.push_back({TXmlTeil::Anfang, name});
        if (leer)
            teile.push_back({TXmlTeil::Ende, name});
    }
    return teile;
}

// Strips blanks, tabs and line breaks at both ends; text made of nothing else becomes empty, which
// callers treat as missing.
std::string Getrimmt(const std::string& text) {
    const auto anfang = text.find_first_not_of(" \t\r\n");
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(" \t\r\n") - anfang + 1);
}

// Works byte by byte, which is harmless for UTF-8 because its multi-byte sequences hold no ASCII
// bytes. Quotes are escaped as well since SoapAnfrage also uses this inside an attribute value.
std::string XmlMaskiert(std::string_view text) {
    std::string aus;
    for (const char c : text) {
        switch (c) {
        case '<':
            aus += "&lt;";
            break;
        case '>':
            aus += "&gt;";
            break;
        case '&':
            aus += "&amp;";
            break;
        case '"':
            aus += "&quot;";
            break;
        case '\'':
            aus += "&apos;";
            break;
        default:
            aus += c;
        }
    }
    return aus;
}

// Accepts plain digits only, no sign or blank. Nine digits give at most 999999999, which fits a
// 32-bit int, so std::stoi cannot throw. Longer text gives no number.
std::optional<int> Zahl(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// The umlauts are Windows-1252 bytes. A literal is split after an escape when the next letter is a
// hex digit: "\xE4" followed directly by "che" would read the "c" as part of the escape. Keep
// those splits when rewording any message.
const std::string OberflaecheZugriff =
    "Schalten Sie in der Oberfl\xE4"
    "che des Routers unter Heimnetz > Netzwerk > "
    "Netzwerkeinstellungen \"Zugriff f\xFCr Anwendungen zulassen\" ein und geben Sie dem "
    "Benutzer unter System > Benutzer das Recht f\xFCr Telefonie.";
const std::string OberflaecheWaehlhilfe =
    "Schalten Sie in der Oberfl\xE4"
    "che des Routers unter Telefonie > Telefonieger\xE4te > "
    "W\xE4hlhilfe \"W\xE4hlhilfe verwenden\" ein und w\xE4hlen Sie dort das Telefon, das "
    "klingeln soll.";

// Failures that read the same at every step.
std::optional<std::string> AllgemeineMeldung(const TRouterFehler& f) {
    switch (f.Art) {
    case TRouterFehlerart::NichtErreichbar:
        return "Der Router ist unter dieser Adresse nicht erreichbar. Pr\xFC"
               "fen Sie die Adresse "
               "und ob \"verschl\xFCsselt (HTTPS)\" zur Einstellung des Routers passt.";
    case TRouterFehlerart::Zeitlimit:
        return std::string("Der Router hat nicht rechtzeitig geantwortet. Pr\xFC"
                           "fen Sie die "
                           "Adresse und ob TR-064 eingeschaltet ist. ") +
               OberflaecheZugriff;
    case TRouterFehlerart::ZertifikatUnbekannt:
        return "Das Zertifikat des Routers ist noch nicht als vertrauensw\xFCrdig bekannt "
               "(SHA-256-Fingerabdruck " +
               FingerabdruckAnzeige(f.Fingerabdruck) +
               "). Vergleichen Sie den Fingerabdruck mit dem, den die Oberfl\xE4"
               "che des Routers "
               "zeigt, bevor Sie ihm vertrauen.";
    case TRouterFehlerart::ZertifikatGeaendert:
        return "Der Router zeigt ein anderes Zertifikat als das, dem vertraut wurde "
               "(SHA-256-Fingerabdruck jetzt " +
               FingerabdruckAnzeige(f.Fingerabdruck) +
               "). Die Verbindung wurde abgelehnt. Wurde der Router ersetzt oder "
               "zur\xFC"
               "ckgesetzt, pr\xFC"
               "fen Sie den neuen Fingerabdruck in der Oberfl\xE4"
               "che "
               "des Routers und vertrauen Sie ihm neu.";
    case TRouterFehlerart::Kennwort:
        return "Benutzername oder Kennwort sind falsch. Pr\xFC"
               "fen Sie den Benutzer und sein "
               "Kennwort in der Oberfl\xE4"
               "che des Routers unter System > Benutzer.";
    case TRouterFehlerart::Ueberlastet:
        return "Der Router nimmt nach zu vielen Anmeldeversuchen gerade keine Anmeldung an. "
               "Warten Sie einige Minuten und versuchen Sie es dann erneut.";
    // The remaining kinds need the step to be worded properly, so RouterMeldung handles them
    // itself.
    default:
        return std::nullopt;
    }
}

} // namespace

// Collects type and address until the service element ends and decides only then, so their order
// inside it does not matter. The type must match exactly, version suffix included. A matching
// service with a blank address is passed over and the search goes on.
std::optional<std::string> SteuerAdresse(std::string_view beschreibung,
                                         std::string_view diensttyp) {
    std::string typ, adresse, feld;
    bool imDienst = false;
    for (const TXmlTeil& teil : XmlTeile(beschreibung)) {
        if (teil.Art == TXmlTeil::Anfang) {
            if (teil.Wert == "service") {
                imDienst = true;
                // Both start afresh for each service; otherwise the type of one could be joined
                // with the address of the next.
                typ.clear();
                adresse.clear();
            }
            feld = teil.Wert;
        } else if (teil.Art == TXmlTeil::Text && imDienst) {
            if (feld == "serviceType")
                typ += teil.Wert;
            else if (feld == "controlURL")
                adresse += teil.Wert;
        } else if (teil.Art == TXmlTeil::Ende) {
            // Any end tag closes the current field, so the white space that follows
            // "</serviceType>" is not added to the type.
            feld.clear();
            if (teil.Wert == "service" && imDienst) {
                imDienst = false;
                if (Getrimmt(typ) == diensttyp && !Getrimmt(adresse).empty())
                    return Getrimmt(adresse);
            }
        }
    }
    return std::nullopt;
}

std::string SoapAktion(std::string_view dienst, std::string_view aktion) {
    return std::string(dienst) + "#" + std::string(aktion);
}

// Action and argument names go in unescaped and must already be valid XML names; only the service
// and the values are escaped. Arguments keep the order of the list, and an empty list gives an
// action element without children.
std::string SoapAnfrage(std::string_view dienst, std::string_view aktion,
                        const TArgumentliste& argumente) {
    std::string koerper = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                          "<s:Body><u:" +
                          std::string(aktion) + " xmlns:u=\"" + XmlMaskiert(dienst) + "\">";
    // Converts before escaping, so the bytes match the utf-8 declared in the first line. A value
    // "A&B" is sent as "A&amp;B".
    for (const auto& [name, wert] : argumente)
        koerper += "<" + name + ">" + XmlMaskiert(Cp1252ToUtf8(wert)) + "</" + name + ">";
    koerper += "</u:" + std::string(aktion) + "></s:Body></s:Envelope>";
    return koerper;
}

// Returns the first match. A missing name and an empty value both give an empty string, so callers
// that must tell them apart have to search Werte.
std::string TSoapAntwort::Wert(std::string_view name) const {
    for (const auto& [n, w] : Werte)
        if (n == name)
            return w;
    return {};
}

// Two flags record whether the scan is inside the response or the fault, and `feld` names the
// element being collected. Text outside an open field, such as indentation, is dropped.
TSoapAntwort SoapAntwortLesen(std::string_view antwort, std::string_view aktion) {
    const std::string antwortName = std::string(aktion) + "Response";
    TSoapAntwort ergebnis;
    bool inAntwort = false, inFehler = false, gefunden = false;
    std::string feld, text;
    for (const TXmlTeil& teil : XmlTeile(antwort)) {
        switch (teil.Art) {
        case TXmlTeil::Anfang:
            if (teil.Wert == antwortName) {
                // `gefunden` stays set after the element ends, so a response without any values
                // still counts as readable.
                inAntwort = gefunden = true;
            } else if (teil.Wert == "UPnPError") {
                inFehler = true;
            } else if (inAntwort && feld.empty()) {
                // Only a start seen while no field is open begins a new one. An element nested in
                // a field therefore adds its text to that field instead of becoming a value of its
                // own.
                feld = teil.Wert;
                text.clear();
            } else if (inFehler && teil.Wert == "errorCode") {
                feld = teil.Wert;
                text.clear();
            }
            break;
        case TXmlTeil::Text:
            if (!feld.empty())
                text += teil.Wert;
            break;
        case TXmlTeil::Ende:
            if (teil.Wert == antwortName) {
                inAntwort = false;
            } else if (teil.Wert == "UPnPError") {
                inFehler = false;
            } else if (!feld.empty() && teil.Wert == feld) {
                // The end tag must match the open field, so nested ends do not close it. An error
                // code is trimmed, " 713 " giving 713, while response values keep their white
                // space and are converted back to Windows-1252.
                if (inFehler)
                    ergebnis.Fehlercode = Zahl(Getrimmt(text));
                else
                    ergebnis.Werte.emplace_back(feld, Utf8ToCp1252(text));
                feld.clear();
            }
            break;
        }
    }
    // A fault counts only if its code parsed as a number; an "UPnPError" without one leaves the
    // answer unreadable.
    ergebnis.Lesbar = gefunden || ergebnis.Fehlercode.has_value();
    return ergebnis;
}

const char* SchrittName(TRouterSchritt schritt) {
    switch (schritt) {
    case TRouterSchritt::Beschreibung:
        return "description";
    case TRouterSchritt::Dienst:
        return "service";
    case TRouterSchritt::Anmeldung:
        return "login";
    case TRouterSchritt::Waehlhilfe:
        return "dial-help";
    case TRouterSchritt::Telefone:
        return "phones";
    case TRouterSchritt::Waehlen:
        return "dial";
    case TRouterSchritt::Auflegen:
        return "hangup";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point to a newly added step.
    return "";
}

// The five check steps are worded as results achieved, the two call steps as plain actions.
const char* SchrittText(TRouterSchritt schritt) {
    switch (schritt) {
    case TRouterSchritt::Beschreibung:
        return "Router gefunden";
    case TRouterSchritt::Dienst:
        return "TR-064-Dienst vorhanden";
    case TRouterSchritt::Anmeldung:
        return "Anmeldung angenommen";
    case TRouterSchritt::Waehlhilfe:
        return "W\xE4hlhilfe benutzbar";
    case TRouterSchritt::Telefone:
        return "Telefone aufgelistet";
    case TRouterSchritt::Waehlen:
        return "W\xE4hlen";
    case TRouterSchritt::Auflegen:
        return "Auflegen";
    }
    return "";
}

// Failures that read the same everywhere are answered first, so a timeout while dialling gives the
// timeout text and never the dialling one. What is left is chosen by step, and within some steps
// by kind and code.
std::string RouterMeldung(TRouterSchritt schritt, const TRouterFehler& f) {
    if (auto allgemein = AllgemeineMeldung(f))
        return *allgemein;
    const std::string code = std::to_string(f.Code);
    switch (schritt) {
    case TRouterSchritt::Beschreibung:
    case TRouterSchritt::Dienst:
        if (f.Art == TRouterFehlerart::KeinDienst)
            return "Der Router bietet keine W\xE4hlhilfe \xFC"
                   "ber TR-064 an (der Dienst X_VoIP "
                   "fehlt in seiner Beschreibung). Ein Router mit Telefonanschl\xFC"
                   "ssen und "
                   "aktueller Firmware ist n\xF6tig.";
        // Covers every other failure of these two steps; a 404 status, for example, appears as
        // "Antwort 404".
        return "Unter dieser Adresse antwortet kein Router mit TR-064 (keine lesbare "
               "Ger\xE4tebeschreibung, Antwort " +
               code + "). " + OberflaecheZugriff;
    case TRouterSchritt::Anmeldung:
        return "Der Router verweigert den Zugriff (Fehler " + code + "). " + OberflaecheZugriff;
    case TRouterSchritt::Waehlhilfe:
        return "Die W\xE4hlhilfe des Routers ist ausgeschaltet oder kein Telefon gew\xE4hlt. " +
               OberflaecheWaehlhilfe;
    case TRouterSchritt::Telefone:
        if (f.Art == TRouterFehlerart::KeinTelefon)
            return "Am Router ist kein Telefon eingerichtet, das klingeln kann. Richten Sie unter "
                   "Telefonie > Telefonieger\xE4te ein Telefon ein.";
        return "Der Router nennt seine Telefone nicht (Fehler " + code + ").";
    case TRouterSchritt::Waehlen:
        // Code holds an HTTP status or a UPnP error code depending on Art, so the kind is compared
        // too. Otherwise an HTTP status 401 would be taken for FehlerAktion below.
        if (f.Art == TRouterFehlerart::Fault && f.Code == FehlerArgumente)
            return "Der Router lehnt die Nummer ab (Fehler 402).";
        if (f.Art == TRouterFehlerart::Fault && (f.Code == FehlerAktion || f.Code == FehlerRecht))
            return "Der Router verweigert das W\xE4hlen (Fehler " + code + "). " +
                   OberflaecheZugriff;
        // Any other code, such as 820, leads to the advice about the dial help setting instead of
        // the one about access rights.
        return "Der Router w\xE4hlt nicht (Fehler " + code + "). " + OberflaecheWaehlhilfe;
    case TRouterSchritt::Auflegen:
        return "Der Router legt nicht auf (Fehler " + code + ").";
    }
    return {};
}

// Drops colons and blanks wherever they stand and lowers the digits, so differently written copies
// of one fingerprint compare equal. SHA-256 has 32 bytes, hence exactly 64 digits; "AB:CD" leaves
// four and gives an empty string, as does any other character.
std::string FingerabdruckNormal(std::string_view text) {
    std::string hex;
    for (const char c : text) {
        if (c == ':' || c == ' ')
            continue;
        // The cast matters where char is signed: a Windows-1252 umlaut would be negative, which
        // the cctype functions do not allow.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
        hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return hex.size() == 64 ? hex : std::string();
}

// Puts a colon before each even position except the first, so "ab12cd" becomes "AB:12:CD". The
// input is not checked, and empty stays empty. FingerabdruckNormal turns the result for a full
// fingerprint back into the stored form.
std::string FingerabdruckAnzeige(std::string_view normal) {
    std::string aus;
    for (std::size_t i = 0; i < normal.size(); ++i) {
        if (i > 0 && i % 2 == 0)
            aus += ':';
        aus += static_cast<char>(std::toupper(static_cast<unsigned char>(normal[i])));
    }
    return aus;
}

} // namespace brisomat
