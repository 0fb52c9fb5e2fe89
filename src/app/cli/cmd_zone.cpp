// zone CODE [--own CODE] [--areacodes FILE]: the zone detection for an entered area code.
#include "app/cli/commands.hpp"
#include "app/startup.hpp"
#include "data/codepage.hpp"
#include "dialing/zone_detection.hpp"
#include "settings/options.hpp"

#include <algorithm>
#include <ostream>

namespace brisomat::cli {

// Works out the rate zone for one area code and prints zone number, a 1 or 0 for abroad, and the
// country name. ZoneErmitteln decides; the code here converts the inputs to code page 1252 and
// sorts out the possible outcomes.
int BefehlZone(TKontext& kontext, TArgumente& argumente) {
    const std::optional<std::string> eigene = argumente.Wert("--own");
    const std::optional<std::string> datei = argumente.Wert("--areacodes");
    const std::vector<std::string> codes = argumente.Positionen();
    if (codes.size() != 1)
        throw TAufrufFehler("zone needs one area code");
    const TVorwahlliste liste = VorwahllisteArgument(datei, kontext);
    const TAusland& laender = kontext.Daten().Laender;
    // --own takes precedence over the area code from the settings.
    const TZonenEntscheidung e = ZoneErmitteln(
        Utf8ToCp1252(codes.front()), eigene ? Utf8ToCp1252(*eigene) : EigeneVorwahl(kontext.Ini()),
        liste, laender);
    // An empty decision is no error: nothing is printed and the result is 0.
    if (e.Leer)
        return 0;
    if (!e.Fehler.empty())
        throw TArbeitsFehler(e.Fehler);
    if (e.HinweisEigeneVorwahl) {
        std::string hinweis = MeldungEigeneVorwahlFehlt;
        // The message separates its lines with carriage returns, which a terminal would not show
        // as line breaks.
        std::replace(hinweis.begin(), hinweis.end(), '\r', '\n');
        Ausgeben(kontext.Fehler, hinweis + "\n");
    }
    // e.Land is used as an index only when the decision is abroad; otherwise the third column
    // stays empty.
    const std::string land =
        e.Ausland() ? laender.Laender[static_cast<std::size_t>(e.Land)].Name.str() : "";
    Ausgeben(kontext.Aus, std::to_string(e.Tarifbereich) + "\t" + (e.Ausland() ? "1" : "0") + "\t" +
                              land + "\n");
    return 0;
}

} // namespace brisomat::cli
