// brisomat-cli: the program's core for scripts, data maintainers and tests.
#include "app/cli/cli.hpp"
#include "app/cli/commands.hpp"
#include "app/startup.hpp"
#include "data/codepage.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"
#include "data/version.hpp"

#include <algorithm>
#include <array>
#include <iostream>

namespace {

using namespace brisomat;
using namespace brisomat::cli;

// One entry per command: its name, its function and its usage lines (options included), so
// a new command is added here and nowhere else.
struct TBefehlEintrag {
    // Compared whole and in table order, so a repeated name would hide the later entry.
    const char* Name;
    // Its return value becomes the exit status of the program.
    TBefehl Ausfuehren;
    // Begins with the command's name and no indent; continuation lines bring their own spaces.
    const char* Aufruf;
};

// The order here is the order in the help text. The array takes its size from the entries, so
// there is no count to keep up to date.
constexpr std::array Befehle{
    TBefehlEintrag{"providers", BefehlProviders,
                   "providers [--internet | --countries | --data-date]"},
    TBefehlEintrag{"table", BefehlTable,
                   "table [--zone N | --country NAME] [--day 0|1] [--hour H]\n"
                   "      [--duration H:M:S | --seconds S] [--realtime] [--taktung on|off]\n"
                   "      [--select all | ini | I,J,... | rule:N[,no0190][,mintakt]]"},
    TBefehlEintrag{"cost", BefehlCost,
                   "cost --provider NAME [--internet] (--zone N | --country NAME) [--day 0|1|2]\n"
                   "     [--time H:MM:SS] (--seconds S | --duration H:M:S) [--hourly]"},
    TBefehlEintrag{"charges", BefehlCharges,
                   "charges --provider NAME [--internet] (--zone N | --country NAME) [--day 0|1|2]\n"
                   "        [--time H:MM:SS] [--max S]"},
    TBefehlEintrag{"breakeven", BefehlBreakeven,
                   "breakeven [--internet] (--zone N | --country NAME) [--day 0|1|2] [--time H:MM:SS]\n"
                   "          [--max S] [--select all | ini | I,J,... | rule:N[,no0190][,mintakt]]"},
    TBefehlEintrag{"hours", BefehlHours,
                   "hours [--internet] (--zone N | --country NAME) [--day 0|1|2]\n"
                   "      (--duration H:M:S | --seconds S) [--step 60|15]\n"
                   "      [--select all | ini | I,J,... | rule:N[,no0190][,mintakt]] [--all]"},
    TBefehlEintrag{"chart", BefehlChart,
                   "chart duration|hour [the options of breakeven or hours] [--provider NAME]...\n"
                   "      [--width PX --height PX] -o FILE.svg|FILE.png"},
    TBefehlEintrag{"zone", BefehlZone, "zone CODE [--own CODE] [--areacodes FILE]"},
    TBefehlEintrag{"report", BefehlReport,
                   "report --format TXT01|TXT02|HTML01|HTML02 [--blocks ort,nah,fern,mobil,internet]\n"
                   "       [--country NAME] [--period jetzt|mofr|we|woche] [--count N]\n"
                   "       [--duration H:M:S] [--day 0|1]\n"
                   "       [--select all | ini | I,J,... | rule:N[,no0190][,mintakt]] -o FILE"},
    TBefehlEintrag{"dial-string", BefehlDialString,
                   "dial-string --area CODE --number N [--prefix P] [--outside-line PREFIX] [--line]"},
    TBefehlEintrag{"info", BefehlInfo,
                   "info --provider NAME [--internet] [--zone N] [--day 0|1]"},
    TBefehlEintrag{"check-update", BefehlCheckUpdate, "check-update --url BASE [--timeout MS]"},
    TBefehlEintrag{"router-check", BefehlRouterCheck,
                   "router-check --router URL [--user NAME] [--password-stdin]\n"
                   "             [--fingerprint SHA256HEX] [--timeout MS]\n"
                   "    (the password: BRISOMAT_ROUTER_PASSWORD, or --password-stdin)"},
    TBefehlEintrag{"router-dial", BefehlRouterDial,
                   "router-dial --router URL [--user NAME] [--password-stdin]\n"
                   "            [--fingerprint SHA256HEX] [--timeout MS] [--phone NAME] DIALSTRING"},
    TBefehlEintrag{"router-hangup", BefehlRouterHangup,
                   "router-hangup --router URL [--user NAME] [--password-stdin]\n"
                   "              [--fingerprint SHA256HEX] [--timeout MS]"},
    TBefehlEintrag{"router-monitor", BefehlRouterMonitor,
                   "router-monitor --router HOST [--port 1012] [--count N]"},
    TBefehlEintrag{"pack", BefehlPack,
                   "pack -o FILE [--stored] [--encrypt KEY] [--checks FILE] [--verify] NAME=PATH..."},
    TBefehlEintrag{"unpack", BefehlUnpack, "unpack FILE [--stream NAME] [--key KEY]"},
    TBefehlEintrag{"scramble", BefehlScramble, "scramble --key provider|areacode IN OUT"},
    TBefehlEintrag{"unscramble", BefehlUnscramble, "unscramble --key provider|areacode IN OUT"},
    TBefehlEintrag{"lzh-encode", BefehlLzhEncode, "lzh-encode IN OUT"},
    TBefehlEintrag{"lzh-decode", BefehlLzhDecode, "lzh-decode IN OUT   (OUT - is standard output)"},
    TBefehlEintrag{"verify", BefehlVerify, "verify [FILE]"},
    TBefehlEintrag{"update-file", BefehlUpdateFile,
                   "update-file --version V --data-date YYYYMMDD -o FILE"},
    TBefehlEintrag{"log", BefehlLog,
                   "log add --start \"YYYY-MM-DD HH:MM:SS\" --dialled STRING --seconds S\n"
                   "      [--own CODE] [--areacodes FILE] [--outside-line PREFIX]\n"
                   "      [--source modem|router|desktop|monitor|manual]\n"
                   "  log list [--month YYYY-MM]\n"
                   "  log export [--month YYYY-MM] -o FILE"},
    TBefehlEintrag{"savings", BefehlSavings, "savings [--month YYYY-MM]"},
};

constexpr const char* Kopf = "usage: brisomat-cli [--data-dir DIR] [--ini FILE] "
                             "[--now \"YYYY-MM-DD HH:MM:SS\"] [--log FILE] COMMAND [ARGS]\n"
                             "       brisomat-cli --version | --help | COMMAND --help\n";

// Indents the first line only, which is why the further lines of "log" already start with two
// spaces.
std::string BefehlAufruf(const TBefehlEintrag& befehl) {
    return std::string("  ") + befehl.Aufruf + "\n";
}

// Every command with its options.
std::string Aufruf() {
    std::string text = std::string(Kopf) + "commands:\n";
    for (const auto& befehl : Befehle)
        text += BefehlAufruf(befehl);
    return text;
}

// After a mistake in a command: the options of that command.
std::string KurzAufruf(const TBefehlEintrag* befehl) {
    // Null means the mistake came before a command was recognised, as with a bad global option or
    // an unknown name, so the whole list is shown.
    if (!befehl)
        return Aufruf();
    return "usage: brisomat-cli [global options] " + std::string(befehl->Aufruf) + "\n";
}

// Used only in the place of a command. After a command the bare word "help" is an ordinary
// argument and may be a file name.
bool IstHilfe(const std::string& a) {
    return a == "--help" || a == "-h" || a == "help";
}

std::string MitTrenner(std::string ordner) {
    // "daten" becomes "daten/" and "daten/" stays as it is. An empty name stays empty, because a
    // slash alone would mean the root directory.
    if (!ordner.empty() && ordner.back() != '/')
        ordner += '/';
    return ordner;
}

// A settings file named on the command line must be there: reading it as empty would
// quietly use other selections than the user meant.
void IniPruefen(const std::string& pfad) {
    // Tested before reading, so that a directory gets its own message.
    if (IstOrdner(pfad))
        throw TArbeitsFehler("\"" + PfadText(pfad) + "\" is a directory, not a settings file.");
    // The content is dropped; only whether the file can be read counts here.
    if (!DateiLesen(pfad))
        throw TArbeitsFehler("Cannot read the settings file \"" + PfadText(pfad) + "\".");
}

// `befehl` tells main which command a usage error belongs to.
int Ausfuehren(std::vector<std::string> argumente, const TBefehlEintrag*& befehl) {
    // File names stay as the system gives them: only texts are Windows-1252.
    std::string datenOrdner = BeigelegteDaten(ProgrammOrdner());
    // Unset means no --ini was given, which differs from any file name. The file is checked only
    // after a command is found.
    std::optional<std::string> iniPfad;
    std::optional<std::string> protokollPfad;
    std::unique_ptr<IUhr> uhr = std::make_unique<TSystemUhr>();
    std::vector<std::string> gesehen;
    // Declared outside the loop because it marks the command's position afterwards.
    std::size_t i = 0;
    // Global options stand before the command.
    for (; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (a == "--version") {
            // It must stand alone: "--data-dir d --version" is refused as well as "--version
            // cost".
            if (argumente.size() != 1)
                throw TAufrufFehler("--version takes no arguments");
            std::cout << ProgrammVersion << "\n";
            return 0;
        }
        if (IstHilfe(a)) {
            std::cout << Aufruf();
            return 0;
        }
        // The first word that is no global option ends the loop and is taken as the command, even
        // with dashes: "--foo" ends up as an unknown command.
        if (std::find(std::begin(GlobaleOptionen), std::end(GlobaleOptionen), a) ==
            std::end(GlobaleOptionen))
            break;
        // A repeated option is refused, so "--ini a --ini b" does not quietly settle on one of the
        // two.
        if (std::find(gesehen.begin(), gesehen.end(), a) != gesehen.end())
            throw TAufrufFehler("option " + a + " given twice");
        gesehen.push_back(a);
        if (i + 1 >= argumente.size())
            throw TAufrufFehler("option " + a + " needs a value");
        // Stepping over the value keeps it from being read as an option or command. With
        // "--data-dir d cost", i goes from 0 to 1 here and the loop moves it to 2, the command.
        // The reference a still names the option.
        const std::string wert = argumente[++i];
        if (a == "--data-dir") {
            datenOrdner = MitTrenner(wert);
        } else if (a == "--ini") {
            iniPfad = wert;
        } else if (a == "--log") {
            protokollPfad = wert;
        } else {
            // Takes every global option not named above, which is meant for --now. A new entry in
            // GlobaleOptionen needs its own branch before this one, or its value is read as a
            // time.
            TZeitpunkt zeit;
            if (!ZeitpunktLesen(wert, zeit))
                throw TAufrufFehler("--now needs \"YYYY-MM-DD HH:MM:SS\", not '" + wert + "'");
            // Replaces the system clock, so the command runs at the given moment.
            uhr = std::make_unique<TFesteUhr>(zeit);
        }
    }
    // True for an empty command line and for one holding only global options. It also guards the
    // access to argumente[i] below.
    if (i == argumente.size())
        throw TAufrufFehler("no command given");
    for (const auto& eintrag : Befehle) {
        if (argumente[i] != eintrag.Name)
            continue;
        // Set before anything below can throw, so main can show this command's usage. The pointer
        // stays valid in main because the table is static.
        befehl = &eintrag;
        // For "--data-dir d pack -o x" the command is at 2, so rest holds "-o" and "x".
        std::vector<std::string> rest(argumente.begin() + static_cast<long>(i) + 1,
                                      argumente.end());
        // Help is found at any place in the arguments, even where an option's value would stand.
        // It comes before the settings check, so it works although the --ini file is missing.
        if (std::find_if(rest.begin(), rest.end(),
                         [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
            rest.end()) {
            std::cout << std::string(Kopf) << BefehlAufruf(eintrag);
            return 0;
        }
        if (iniPfad)
            IniPruefen(*iniPfad);
        TArgumente optionen(std::move(rest));
        // The clock's ownership moves into the context; uhr is null from here on.
        TKontext kontext(datenOrdner, iniPfad, std::move(uhr), std::cout, std::cerr);
        // Must be set before the command runs, since the constructor does not take it.
        kontext.Protokollpfad = protokollPfad;
        return eintrag.Ausfuehren(kontext, optionen);
    }
    // befehl is still null here, so main prints the full command list.
    throw TAufrufFehler("unknown command " + argumente[i]);
}

} // namespace

// Exit status: 2 for a usage mistake, 1 for any other exception, otherwise what the command
// returned.
int main(int argc, char** argv) {
    // Lives outside the try block so that the handler can still read it after the exception.
    const TBefehlEintrag* befehl = nullptr;
    try {
        // Leaves out argv[0], the program's name, so index 0 is the first real argument.
        return Ausfuehren({argv + 1, argv + argc}, befehl);
    } catch (const TAufrufFehler& e) {
        // Printed without conversion, unlike the messages below: these texts quote arguments as
        // the terminal passed them.
        std::cerr << "brisomat-cli: " << e.what() << "\n" << KurzAufruf(befehl);
        return 2;
    } catch (const std::exception& e) {
        // Messages of the core are Windows-1252; the terminal speaks UTF-8.
        std::cerr << "brisomat-cli: " << Cp1252ToUtf8(e.what()) << "\n";
        return 1;
    }
}
