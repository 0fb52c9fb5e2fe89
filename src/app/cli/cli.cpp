/*
 * Turns the words of a command line into checked values and loaded data for the commands. A
 * TKontext carries the clock, the settings and the output streams through one run and loads the
 * provider data on first request. A command takes its options out of TArgumente before the
 * positional arguments, because each read removes what it found and the remainder is then judged
 * as positions or as a mistake. The free functions convert the texts taken this way, throwing
 * TAufrufFehler for wrong usage and TArbeitsFehler for failed work. Provider and country names
 * come in as UTF-8 and are looked up as Windows-1252.
 */
#include "app/cli/cli.hpp"

#include "app/startup.hpp"
#include "data/codepage.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"
#include "data/text.hpp"
#include "settings/options.hpp"
#include "settings/provider_selection.hpp"
#include "tariff/compiled_tariff.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <unistd.h>

namespace brisomat::cli {

// No settings path and an empty one come out the same: both give TIniDatei an empty path, which is
// what IniGegeben tests.
TKontext::TKontext(std::string datenOrdner, std::optional<std::string> iniPfad,
                   std::unique_ptr<IUhr> uhr, std::ostream& aus, std::ostream& fehler)
    : Aus(aus), Fehler(fehler), Datenordner(std::move(datenOrdner)), UhrQuelle(std::move(uhr)),
      IniDatei(std::make_unique<TIniDatei>(iniPfad.value_or(""))) {}

// Loading and compiling happen on the first call only. Later calls return the same object, so a
// selection set on its lists stays in force for the rest of the run.
TDatenbestand& TKontext::Daten() {
    if (!Datenbestand) {
        Datenbestand = DatenbestandLaden(DatenPfad(), *UhrQuelle);
        DatenbestandUebersetzen(*Datenbestand);
    }
    return *Datenbestand;
}

// The loader's own message wins; the general wording stands in when it left none.
TDatenbestand& TKontext::BrauchbareDaten() {
    TDatenbestand& daten = Daten();
    if (daten.KeineDaten())
        throw TArbeitsFehler(
            PfadText(DatenPfad()) + ": " +
            (daten.Fehler.empty() ? "holds no usable provider data" : daten.Fehler));
    return daten;
}

namespace {

// Runs after the first occurrence has been erased, so a match found here is the second one.
void NichtDoppelt(const std::vector<std::string>& rest, const std::string& name) {
    if (std::find(rest.begin(), rest.end(), name) != rest.end())
        throw TAufrufFehler("option " + name + " given twice");
}

// Gives a misplaced global option a message that says where it belongs, so it has to run before
// the general checks for unknown or left-over arguments.
void KeineGlobaleOption(const std::string& argument) {
    for (const char* global : GlobaleOptionen)
        if (argument == global)
            throw TAufrufFehler("global options go before the command: " + argument);
}

} // namespace

// Searches all remaining arguments, so a flag may stand before or after the positional ones.
bool TArgumente::Schalter(const std::string& name) {
    const auto it = std::find(Rest.begin(), Rest.end(), name);
    if (it == Rest.end())
        return false;
    Rest.erase(it);
    NichtDoppelt(Rest, name);
    return true;
}

std::optional<std::string> TArgumente::Wert(const std::string& name) {
    const auto it = std::find(Rest.begin(), Rest.end(), name);
    if (it == Rest.end())
        return std::nullopt;
    if (it + 1 == Rest.end())
        throw TAufrufFehler("option " + name + " needs a value");
    // Copied before the erase, which invalidates the iterator. The value is taken whatever it
    // looks like, so "-5" after an option is its value and not an unknown option.
    std::string wert = *(it + 1);
    Rest.erase(it, it + 2);
    NichtDoppelt(Rest, name);
    return wert;
}

std::vector<std::string> TArgumente::Werte(const std::string& name) {
    std::vector<std::string> werte;
    // The search starts again from the front each time because the erase invalidates the
    // iterators. With "--x a b --x c" and the name "--x", the result is a and c, and b stays
    // behind.
    for (auto it = std::find(Rest.begin(), Rest.end(), name); it != Rest.end();
         it = std::find(Rest.begin(), Rest.end(), name)) {
        if (it + 1 == Rest.end())
            throw TAufrufFehler("option " + name + " needs a value");
        werte.push_back(*(it + 1));
        Rest.erase(it, it + 2);
    }
    return werte;
}

std::vector<std::string> TArgumente::Positionen() {
    std::vector<std::string> positionen;
    for (const auto& a : Rest) {
        KeineGlobaleOption(a);
        // A lone "-" passes as a positional argument, while "-5" is refused as an option. Options
        // must therefore have been taken out before this call.
        if (a.size() > 1 && a[0] == '-')
            throw TAufrufFehler("unknown option " + a);
        positionen.push_back(a);
    }
    Rest.clear();
    return positionen;
}

void TArgumente::Fertig() const {
    // The whole remainder is searched for global options first, so their message wins even when
    // another argument stands in front.
    for (const auto& a : Rest)
        KeineGlobaleOption(a);
    if (!Rest.empty())
        throw TAufrufFehler("unexpected argument " + Rest.front());
}

int ZahlArgument(const std::string& option, const std::string& text) {
    std::int64_t wert = 0;
    // Checked in 64 bits before the cast: 2147483648 is refused instead of wrapping to a negative
    // number.
    if (!TryStrToInt64(text, wert) || wert < INT32_MIN || wert > INT32_MAX)
        throw TAufrufFehler(option + " needs a whole number, not '" + text + "'");
    return static_cast<int>(wert);
}

// Both limits are included. When bis is below von, as for an index into an empty list (0 to -1),
// no number passes.
int BereichArgument(const std::string& option, const std::string& text, int von, int bis) {
    const int wert = ZahlArgument(option, text);
    if (wert < von || wert > bis)
        throw TAufrufFehler(option + " must lie between " + std::to_string(von) + " and " +
                            std::to_string(bis));
    return wert;
}

namespace {

// The three parts of "H:M:S"; fewer or more, or an empty one, give nothing.
std::optional<std::array<std::string, 3>> DreiTeile(const std::string& text) {
    std::array<std::string, 3> teile;
    std::size_t start = 0;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        // The last part takes all the remaining text, so "1:2:3:4" puts "3:4" into it and the
        // colon test after the loop refuses it.
        const std::size_t ende = i + 1 < teile.size() ? text.find(':', start) : text.size();
        if (ende == std::string::npos)
            return std::nullopt;
        teile[i] = text.substr(start, ende - start);
        if (teile[i].empty())
            return std::nullopt;
        start = ende + 1;
    }
    if (teile[2].find(':') != std::string::npos)
        return std::nullopt;
    return teile;
}

} // namespace

int DauerArgument(const std::string& text) {
    const auto teile = DreiTeile(text);
    if (!teile)
        throw TAufrufFehler("--duration needs H:M:S, not '" + text + "'");
    // Each part is a 32-bit number, so the sum in 64 bits cannot overflow.
    const auto teil = [&](std::size_t i) -> std::int64_t {
        return BereichArgument("--duration", (*teile)[i], 0, INT32_MAX);
    };
    // "1:30:05" gives 3600 + 1800 + 5 = 5405. Minutes and seconds may exceed 59 here, so "0:90:0"
    // is 5400.
    const std::int64_t sekunden = teil(0) * 3600 + teil(1) * 60 + teil(2);
    if (sekunden > INT32_MAX)
        throw TAufrufFehler("--duration must not exceed " + std::to_string(INT32_MAX) +
                            " seconds, not '" + text + "'");
    return static_cast<int>(sekunden);
}

int DauerOderSekunden(const std::optional<std::string>& dauer,
                      const std::optional<std::string>& sekunden) {
    // Equal means both or neither were given; past this test exactly one holds a value, so the
    // dereference below is valid.
    if (dauer.has_value() == sekunden.has_value())
        throw TAufrufFehler("give --seconds or --duration");
    return dauer ? DauerArgument(*dauer) : BereichArgument("--seconds", *sekunden, 0, INT32_MAX);
}

std::string ZeitArgument(const std::string& text) {
    const auto teile = DreiTeile(text);
    if (!teile)
        throw TArbeitsFehler("'" + text + "' is not a valid time");
    // Highest hour, minute and second, in the order of the parts. The text is returned as typed,
    // without padding.
    const int grenzen[] = {23, 59, 59};
    for (std::size_t i = 0; i < teile->size(); ++i) {
        const std::int64_t wert = StrToInt64((*teile)[i]);
        if (wert < 0 || wert > grenzen[i])
            throw TArbeitsFehler("'" + text + "' is not a valid time");
    }
    return text;
}

std::string PfadText(const std::string& pfad) {
    return Utf8ToCp1252(pfad);
}

int AnbieterArgument(const TDatenbestand& daten, bool internet, const std::string& name) {
    const std::string gesucht = Utf8ToCp1252(name);
    const int i = daten.AnbieterIndex(internet, gesucht);
    if (i >= 0)
        return i;
    // The second lookup only improves the message: a name missing from the fixed-network list but
    // known as an internet provider gets the hint about --internet.
    if (!internet && daten.AnbieterIndex(true, gesucht) >= 0)
        throw TAufrufFehler("'" + name + "' is an internet provider: add --internet");
    throw TAufrufFehler("no provider named '" + name + "'");
}

int LandArgument(const TAusland& laender, const std::string& name) {
    const int index = LandIndex(laender, Utf8ToCp1252(name));
    if (index >= 0)
        return index;
    throw TAufrufFehler("no country named '" + name + "'");
}

std::string ProgrammOrdner() {
    std::string pfad(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", pfad.data(), pfad.size());
    if (n <= 0)
        return "./";
    // readlink writes no terminating zero, so its return value sets the length. Cutting after the
    // last slash turns "/opt/a/prog" into "/opt/a/".
    pfad.resize(static_cast<std::size_t>(n));
    return pfad.substr(0, pfad.rfind('/') + 1);
}

void Ausgeben(std::ostream& aus, const std::string& text) {
    aus << Cp1252ToUtf8(text);
}

namespace {

constexpr const char* RegelVorsatz = "rule:";

// "rule:N[,no0190][,mintakt]" on an empty selection of the list.
void RegelAnwenden(TAnbieter& liste, bool internet, const std::string& text) {
    // Starts with one empty part so that back() is valid from the first character. "2,no0190"
    // becomes "2" and "no0190".
    std::vector<std::string> teile{""};
    for (char c : text)
        if (c == ',')
            teile.emplace_back();
        else
            teile.back() += c;
    const int regel = BereichArgument("--select", teile[0], RegelAlleBundesweit, RegelHoechste);
    TFestnetzFilter filter;
    for (std::size_t i = 1; i < teile.size(); ++i) {
        if (teile[i] == "no0190")
            filter.Ohne0190 = true;
        else if (teile[i] == "mintakt")
            filter.MinTakt = true;
        else
            throw TAufrufFehler("--select rule:N takes no0190 and mintakt, not " + teile[i]);
    }
    // Cleared only after the whole text has been accepted, so a usage error leaves the selection
    // as it was.
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, false);
    if (internet) {
        // Built after the clearing, so the rule starts from nothing selected; AuswahlUebernehmen
        // then carries its result back to the providers.
        TAuswahlListe eintraege = InternetListe(liste);
        InternetRegel(eintraege, liste, regel);
        AuswahlUebernehmen(liste, eintraege);
        return;
    }
    TFestnetzListen listen = FestnetzListen(liste);
    FestnetzRegel(listen, liste, regel, filter);
    AuswahlUebernehmen(liste, listen);
}

} // namespace

void AuswahlArgument(TAnbieter& liste, bool internet, const std::string& auswahl,
                     const TIniDatei& ini) {
    // The keywords are tested before the text is read as indexes, because "ini" or "rule:2" would
    // fail there as a number.
    if (auswahl == "ini") {
        AuswahlLesen(ini, liste, internet);
        return;
    }
    if (auswahl.rfind(RegelVorsatz, 0) == 0) {
        RegelAnwenden(liste, internet, auswahl.substr(std::string(RegelVorsatz).size()));
        return;
    }
    // One loop serves two cases: "all" selects every provider, other texts clear the list before
    // their indexes are added. An empty text therefore selects nobody.
    for (int i = 0; i < liste.Count(); ++i)
        liste.SetAktiv(i, auswahl == "all");
    if (auswahl == "all")
        return;
    std::string rest = auswahl;
    while (!rest.empty()) {
        const int index =
            BereichArgument("--select", TextVorOderGanz(",", rest), 0, liste.Count() - 1);
        liste.SetAktiv(index, true);
        // "3,17" selects 3 and leaves "17"; the next pass finds no comma and empties the rest,
        // which ends the loop.
        rest = rest.find(',') == std::string::npos ? "" : TextNach(",", rest);
    }
}

TVorwahlliste VorwahllisteArgument(const std::optional<std::string>& datei,
                                   const TKontext& kontext) {
    if (!datei)
        return VorwahllisteLaden(VorwahlDateiSuchen(kontext.DatenOrdner(), ProgrammOrdner()));
    // Read once up front just to tell an unreadable file from one that can be read but gives no
    // list.
    if (!DateiLesen(*datei))
        throw TArbeitsFehler("cannot read " + *datei);
    TVorwahlliste liste = VorwahllisteLaden(*datei);
    if (liste.empty())
        throw TArbeitsFehler(*datei + " holds no area-code list");
    return liste;
}

} // namespace brisomat::cli
