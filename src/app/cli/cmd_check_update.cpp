// check-update --url BASE [--timeout MS]: asks the update server whether another version
// or other data exist. Prints "update", "current" or nothing; a server that cannot be
// reached, does not answer in time, answers with another status than 200 or sends no
// update file fails with a short reason.
#include "app/cli/commands.hpp"
#include "data/version.hpp"

#include <ostream>

#ifdef BRISOMAT_NETZ
#include "update/net/update_download.hpp"

#include <QCoreApplication>
#endif

namespace brisomat::cli {

int BefehlCheckUpdate(TKontext& kontext, TArgumente& argumente) {
    const auto basis = argumente.Wert("--url");
    const auto zeitlimit = argumente.Wert("--timeout");
    argumente.Fertig();
    if (!basis)
        throw TAufrufFehler("--url is missing");
#ifdef BRISOMAT_NETZ
    const int ms = zeitlimit ? BereichArgument("--timeout", *zeitlimit, 1, INT32_MAX)
                             : TUpdateAbruf::VorgabeZeitlimitMs;
    const std::string datenstand = kontext.Daten().Festnetz.GetDatenstand();
    int argc = 1;
    char name[] = "brisomat-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication programm(argc, argv);
    // Kept to the process's end: a server that sends endless headers keeps Qt's network
    // thread reading after the verdict, and taking the fetch down would wait 5 s for it.
    static TUpdateAbruf* const abruf = new TUpdateAbruf;
    abruf->ZeitlimitSetzen(ms);
    TUpdateErgebnis ergebnis;
    QObject::connect(abruf, &TUpdateAbruf::Beendet, &programm, [&](const TUpdateErgebnis& e) {
        ergebnis = e;
        programm.quit();
    });
    abruf->Starten(*basis, ProgrammVersion, datenstand);
    programm.exec();
    if (!ergebnis.Grund.empty())
        throw TArbeitsFehler(ergebnis.Grund);
    if (ergebnis.Befund == TUpdateBefund::Update)
        kontext.Aus << "update\n";
    else if (ergebnis.Befund == TUpdateBefund::Aktuell)
        kontext.Aus << "current\n";
    return 0;
#else
    (void)kontext;
    (void)zeitlimit;
    throw TArbeitsFehler("check-update needs the build with Qt Network");
#endif
}

} // namespace brisomat::cli
