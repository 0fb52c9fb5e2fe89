// dial-string --area CODE --number N [--prefix P] [--outside-line PREFIX] [--line]: the
// dial string that the dial button hands on, refused as the dial button refuses it.
#include "app/cli/commands.hpp"
#include "data/codepage.hpp"
#include "dialing/dial_string.hpp"

#include <ostream>

namespace brisomat::cli {

int BefehlDialString(TKontext& kontext, TArgumente& argumente) {
    const auto vorwahl = argumente.Wert("--area");
    const auto durchwahl = argumente.Wert("--number");
    const auto netzvorwahl = argumente.Wert("--prefix");
    const auto amtsholung = argumente.Wert("--outside-line");
    const bool leitung = argumente.Schalter("--line");
    argumente.Fertig();
    if (!vorwahl || vorwahl->empty())
        throw TAufrufFehler("--area needs an area code");
    if (!durchwahl || durchwahl->empty())
        throw TAufrufFehler("--number needs a number");
    const TWaehlstring ergebnis = WaehlstringBilden(
        {Utf8ToCp1252(amtsholung.value_or("")), Utf8ToCp1252(netzvorwahl.value_or("")),
         Utf8ToCp1252(*vorwahl), Utf8ToCp1252(*durchwahl)},
        leitung ? TWaehlweg::Leitung : TWaehlweg::Wahlhilfe);
    if (!ergebnis.Fehler.empty())
        throw TArbeitsFehler(ergebnis.Fehler);
    Ausgeben(kontext.Aus, ergebnis.Text + "\n");
    return 0;
}

} // namespace brisomat::cli
