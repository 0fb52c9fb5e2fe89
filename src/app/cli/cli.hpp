// The command-line front end: global options, the command table and the helpers every
// command uses to read its options and print.
#pragma once

#include "data/clock.hpp"
#include "data/loader.hpp"
#include "dialing/area_codes.hpp"
#include "settings/ini_file.hpp"

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brisomat::cli {

// Wrong usage: exit status 2 with the usage text.
class TAufrufFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The work failed: exit status 1 with "brisomat-cli: " and the message.
class TArbeitsFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TKontext {
public:
    TKontext(std::string datenOrdner, std::optional<std::string> iniPfad, std::unique_ptr<IUhr> uhr,
             std::ostream& aus, std::ostream& fehler);

    const IUhr& Uhr() const { return *UhrQuelle; }
    // The settings file given with --ini, or an empty one (every key at its default);
    // the CLI never writes it.
    const TIniDatei& Ini() const { return *IniDatei; }
    bool IniGegeben() const { return !IniDatei->Pfad().empty(); }
    // The folder holding "Anbieter.dat": --data-dir, else the bundled data.
    const std::string& DatenOrdner() const { return Datenordner; }
    // The provider data, read on first use.
    TDatenbestand& Daten();
    // The same, failing with the file's name and what is wrong when any of the three lists
    // is empty.
    TDatenbestand& BrauchbareDaten();
    // The provider data file in use.
    std::string DatenPfad() const { return Datenordner + AnbieterDatei; }
    // --log: the call log's file.
    std::optional<std::string> Protokollpfad;

    std::ostream& Aus;
    std::ostream& Fehler;

private:
    std::string Datenordner;
    std::unique_ptr<IUhr> UhrQuelle;
    std::unique_ptr<TIniDatei> IniDatei;
    std::optional<TDatenbestand> Datenbestand;
};

// The arguments of one command, consumed as they are read; what is left is a usage error.
class TArgumente {
public:
    explicit TArgumente(std::vector<std::string> argumente) : Rest(std::move(argumente)) {}
    // Removes the flag when present; given twice is a usage error.
    bool Schalter(const std::string& name);
    // Removes "name VALUE" and returns VALUE; a flag without its value, or given twice, is a
    // usage error.
    std::optional<std::string> Wert(const std::string& name);
    // Removes every "name VALUE" and returns the values in order: the one option that may
    // repeat.
    std::vector<std::string> Werte(const std::string& name);
    // Removes and returns the remaining positional arguments.
    std::vector<std::string> Positionen();
    // Fails with a usage error when anything is left.
    void Fertig() const;

private:
    std::vector<std::string> Rest;
};

// The options that stand before the command.
inline constexpr const char* GlobaleOptionen[] = {"--data-dir", "--ini", "--now", "--log"};

// Reads a whole number given on the command line; a usage error when it is none.
int ZahlArgument(const std::string& option, const std::string& text);
// A whole number from von to bis.
int BereichArgument(const std::string& option, const std::string& text, int von, int bis);
// A duration "H:M:S" in seconds: each part 0 or more, the whole within a signed 32-bit
// number of seconds; anything else is a usage error.
int DauerArgument(const std::string& text);
// The call's length from exactly one of --duration H:M:S and --seconds S.
int DauerOderSekunden(const std::optional<std::string>& dauer,
                      const std::optional<std::string>& sekunden);
// A time of day "H:MM:SS" (hours 0 to 23, minutes and seconds 0 to 59), checked before
// it is priced: a part that is not a number raises the program's own conversion error, a
// missing part or one out of range "'<text>' is not a valid time".
std::string ZeitArgument(const std::string& text);
// The index of the provider of that name in the list in use; internet providers also by
// "Name (Namenszusatz)". None is a usage error.
int AnbieterArgument(const TDatenbestand& daten, bool internet, const std::string& name);
// A path as the system gives it, made a Windows-1252 text for a message.
std::string PfadText(const std::string& pfad);
// The index of the country of that name (UTF-8 on the command line).
int LandArgument(const TAusland& laender, const std::string& name);
// The folder of the program file, with a trailing separator: the sample data lies there.
std::string ProgrammOrdner();
// --select: "all" (every provider), "ini" (the selection stored in the settings file),
// a comma-separated list of provider indexes, or "rule:N[,no0190][,mintakt]": the settings
// dialog's quick selection N (1 to 4) applied to a list where nothing is selected, the
// flags ticking the two filter boxes of the fixed-network tab (they do not act on the
// internet list).
void AuswahlArgument(TAnbieter& liste, bool internet, const std::string& auswahl,
                     const TIniDatei& ini);
// --areacodes: an explicit file must be there and give a list; without one the file is
// searched as the desktop program does, and none found counts as an empty list.
TVorwahlliste VorwahllisteArgument(const std::optional<std::string>& datei,
                                   const TKontext& kontext);
// Prints a Windows-1252 text as UTF-8.
void Ausgeben(std::ostream& aus, const std::string& text);

using TBefehl = int (*)(TKontext&, TArgumente&);

} // namespace brisomat::cli
