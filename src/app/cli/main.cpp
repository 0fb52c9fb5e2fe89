// brisomat-cli: the program's core for scripts, data maintainers and tests.
#include "app/cli/cli.hpp"
#include "app/cli/commands.hpp"
#include "app/startup.hpp"
#include "data/version.hpp"
#include "data/codepage.hpp"
#include "data/convert.hpp"

#include <array>
#include <iostream>

namespace {

using namespace brisomat;
using namespace brisomat::cli;

struct TBefehlEintrag {
    const char* Name;
    TBefehl Ausfuehren;
};

// Every command of the front end.
constexpr std::array Befehle{
    TBefehlEintrag{"providers", BefehlProviders},
    TBefehlEintrag{"table", BefehlTable},
    TBefehlEintrag{"pack", BefehlPack},
    TBefehlEintrag{"unpack", BefehlUnpack},
    TBefehlEintrag{"scramble", BefehlScramble},
    TBefehlEintrag{"unscramble", BefehlUnscramble},
    TBefehlEintrag{"lzh-encode", BefehlLzhEncode},
    TBefehlEintrag{"lzh-decode", BefehlLzhDecode},
    TBefehlEintrag{"cost", BefehlCost},
    TBefehlEintrag{"report", BefehlReport},
    TBefehlEintrag{"zone", BefehlZone},
    TBefehlEintrag{"dial-string", BefehlDialString},
    TBefehlEintrag{"info", BefehlInfo},
    TBefehlEintrag{"check-update", BefehlCheckUpdate},
};

// The usage text names the commands of the table above.
std::string Aufruf() {
    std::string text = "usage: brisomat-cli [--data-dir DIR] [--ini FILE] "
                       "[--now \"YYYY-MM-DD HH:MM:SS\"] COMMAND [ARGS]\n"
                       "       brisomat-cli --version\ncommands:";
    for (const auto& befehl : Befehle)
        text += std::string(" ") + befehl.Name;
    return text + "\n--select all|ini|I,J,...|rule:N[,no0190][,mintakt] (table, report): "
                  "the providers of the list in use; rule:N is quick selection N (1 to 4)\n";
}

std::string MitTrenner(std::string ordner) {
    if (!ordner.empty() && ordner.back() != '/')
        ordner += '/';
    return ordner;
}

int Ausfuehren(std::vector<std::string> argumente) {
    std::string datenOrdner = BeigelegteDaten(ProgrammOrdner());
    std::optional<std::string> iniPfad;
    std::unique_ptr<IUhr> uhr = std::make_unique<TSystemUhr>();
    std::size_t i = 0;
    // Global options stand before the command.
    for (; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (a == "--version") {
            if (argumente.size() != 1)
                throw TAufrufFehler("--version takes no arguments");
            std::cout << ProgrammVersion << "\n";
            return 0;
        }
        if (a != "--data-dir" && a != "--ini" && a != "--now")
            break;
        if (i + 1 >= argumente.size())
            throw TAufrufFehler("option " + a + " needs a value");
        const std::string wert = argumente[++i];
        if (a == "--data-dir") {
            datenOrdner = MitTrenner(Utf8ToCp1252(wert));
        } else if (a == "--ini") {
            iniPfad = wert;
        } else {
            TZeitpunkt zeit;
            if (!ZeitpunktLesen(wert, zeit))
                throw TAufrufFehler("--now needs \"YYYY-MM-DD HH:MM:SS\", not '" + wert + "'");
            uhr = std::make_unique<TFesteUhr>(zeit);
        }
    }
    if (i == argumente.size())
        throw TAufrufFehler("no command given");
    for (const auto& befehl : Befehle) {
        if (argumente[i] != befehl.Name)
            continue;
        TArgumente rest({argumente.begin() + static_cast<long>(i) + 1, argumente.end()});
        TKontext kontext(datenOrdner, iniPfad, std::move(uhr), std::cout, std::cerr);
        return befehl.Ausfuehren(kontext, rest);
    }
    throw TAufrufFehler("unknown command " + argumente[i]);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Ausfuehren({argv + 1, argv + argc});
    } catch (const TAufrufFehler& e) {
        std::cerr << "brisomat-cli: " << e.what() << "\n" << Aufruf();
        return 2;
    } catch (const std::exception& e) {
        // Messages of the core are Windows-1252; the terminal speaks UTF-8.
        std::cerr << "brisomat-cli: " << Cp1252ToUtf8(e.what()) << "\n";
        return 1;
    }
}
