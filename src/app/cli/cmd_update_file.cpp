// update-file --version V --data-date YYYYMMDD -o FILE: the update file a maintainer
// publishes beside the data, written by the rules the update check reads it with.
#include "app/cli/commands.hpp"
#include "data/codepage.hpp"
#include "data/files.hpp"
#include "update/update_check.hpp"

namespace brisomat::cli {

int BefehlUpdateFile(TKontext&, TArgumente& argumente) {
    const auto version = argumente.Wert("--version");
    const auto datum = argumente.Wert("--data-date");
    const auto ziel = argumente.Wert("-o");
    argumente.Fertig();
    if (!version || !datum || !ziel)
        throw TAufrufFehler("update-file needs --version, --data-date and -o");
    if (UpdateDateiText("1", *datum).empty())
        throw TAufrufFehler("--data-date needs eight digits YYYYMMDD, not '" + *datum + "'");
    const std::string text = UpdateDateiText(Utf8ToCp1252(*version), *datum);
    if (text.empty())
        throw TAufrufFehler("--version needs one line of text");
    std::string grund;
    if (!AusgabeSchreiben(
            *ziel, [&](const TSchreiber& schreiben) { schreiben(text); }, grund))
        throw TArbeitsFehler("Cannot create file \"" + PfadText(*ziel) + "\": " + PfadText(grund));
    return 0;
}

} // namespace brisomat::cli
