// log add|list|export and savings: the call log from the command line, priced with the
// code the desktop program logs its calls with.
#include "app/cli/commands.hpp"
#include "app/startup.hpp"
#include "calllog/call_log.hpp"
#include "calllog/call_pricing.hpp"
#include "calllog/call_totals.hpp"
#include "calllog/csv_export.hpp"
#include "curves/cost_curve.hpp"
#include "data/codepage.hpp"
#include "data/files.hpp"
#include "data/version.hpp"
#include "settings/options.hpp"

#include <ostream>

#ifdef BRISOMAT_NETZ
#include "calllog/net/sqlite_call_log.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#endif

namespace brisomat::cli {
namespace {

// Adds calls to the call log, lists and exports them, and sums them up by provider. BefehlLog
// gathers all options, and then its one positional word picks Hinzufuegen, Auflisten or
// Exportieren; BefehlSavings goes straight to the sums. Reading goes through ProtokollLesen and
// storing through ProtokollEintragen. Both create a TQtKern first, then find the file with
// ProtokollPfad and open it. In a build without BRISOMAT_NETZ these two throw instead.
constexpr const char* Leer = "-";
constexpr const char* OhneQtSql = "the call log needs the build with Qt SQL";

// The log's file: --log, else beside the settings file given with --ini, else where the
// desktop program keeps it.
std::string ProtokollPfad(const TKontext& kontext) {
    if (kontext.Protokollpfad)
        return *kontext.Protokollpfad;
    if (kontext.IniGegeben())
        return AnrufprotokollPfad(kontext.Ini().Pfad());
#ifdef BRISOMAT_NETZ
    // Qt builds this folder from the application name, which TQtKern sets. A caller must therefore
    // hold a TQtKern before it asks for the path, or the default log would be looked for in
    // another folder.
    const QString konfiguration =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return AnrufprotokollPfad(
        EinstellungsPfad(ProgrammOrdner(), konfiguration.toStdString() + "/"));
#else
    return AnrufprotokollPfad(EinstellungsPfad(ProgrammOrdner(), ProgrammOrdner()));
#endif
}

#ifdef BRISOMAT_NETZ
// The desktop program creates its configuration folder at start; on a fresh account the
// first `log add` may come before it, so the default log's folder is made here. A folder
// named with --log or --ini is the caller's to provide.
void StandardOrdnerAnlegen(const TKontext& kontext, const std::string& pfad) {
    if (kontext.Protokollpfad || kontext.IniGegeben())
        return;
    // mkpath also creates missing parent folders and is content with a folder that already exists.
    QDir().mkpath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(pfad))).absolutePath());
}

// Qt SQL loads its SQLite driver as a plugin, which needs the application object.
class TQtKern {
public:
    TQtKern() : Programm(Argc, Argv) {
        QCoreApplication::setApplicationName(QString::fromLatin1(ProgrammName));
    }

private:
    // The order of these members matters: they are initialised from top to bottom, and Programm
    // keeps referring to Argc and Argv, so it must come last. It is then also destroyed first.
    // Name needs 13 places: 12 characters and the closing zero.
    int Argc = 1;
    char Name[13] = "brisomat-cli";
    char* Argv[2] = {Name, nullptr};
    QCoreApplication Programm;
};
#endif

// Every call of the log; a missing log is an empty one and is not created, a log that
// cannot be read fails with its note. The file is opened to read only.
std::vector<TAnruf> ProtokollLesen(const TKontext& kontext) {
#ifdef BRISOMAT_NETZ
    // Declared before the log object, so that the application object is still there when the log
    // is closed.
    const TQtKern kern;
    const std::string pfad = ProtokollPfad(kontext);
    // A folder at that path does not count as a missing log; it goes on to the opening and the
    // Lesbar test instead of passing for an empty log.
    if (!DateiExistiert(pfad) && !IstOrdner(pfad))
        return {};
    const TSqliteAnrufablage ablage(pfad, true);
    if (!ablage.Lesbar())
        throw TArbeitsFehler(ablage.Hinweis());
    return ablage.Anrufe();
#else
    (void)kontext;
    throw TArbeitsFehler(OhneQtSql);
#endif
}

// Stores the call; a log that cannot be written fails with its note.
void ProtokollEintragen(const TKontext& kontext, TAnruf& anruf) {
#ifdef BRISOMAT_NETZ
    const TQtKern kern;
    const std::string pfad = ProtokollPfad(kontext);
    StandardOrdnerAnlegen(kontext, pfad);
    TSqliteAnrufablage ablage(pfad);
    // Storing is stricter than reading: any note left by the opening stops the command before the
    // call is entered, whereas ProtokollLesen asks only whether the log is readable.
    if (!ablage.Hinweis().empty())
        throw TArbeitsFehler(ablage.Hinweis());
    std::string fehler;
    if (!ablage.Eintragen(anruf, fehler))
        throw TArbeitsFehler(MeldungNichtEingetragen + fehler);
#else
    (void)kontext;
    (void)anruf;
    throw TArbeitsFehler(OhneQtSql);
#endif
}

// Only a missing amount becomes "-"; a cost of zero is printed as an amount.
std::string Betrag(const std::optional<std::int64_t>& mikro) {
    return mikro ? MikroText(*mikro) : Leer;
}

// Returns an empty string when --month was not given; a month that fails the check is refused
// here, before the log is opened.
std::string Monat(TArgumente& argumente) {
    const std::optional<std::string> monat = argumente.Wert("--month");
    if (monat && !MonatGueltig(*monat))
        throw TAufrufFehler("--month needs YYYY-MM, not '" + *monat + "'");
    return monat.value_or("");
}

// Puts "-" for an empty text, so that a column never looks left out between two tabs.
std::string Feld(const std::string& text) {
    return text.empty() ? Leer : text;
}

// The raw texts of the options that only log add understands. They are gathered before the
// positional word is known, so that list and export can refuse them instead of ignoring them.
struct TLogOptionen {
    std::optional<std::string> Beginn, Gewaehlt, Sekunden, Eigene, Datei, Amtsholung, Quelle;
    // Asks whether an option was given, not what it holds: an empty value counts as well.
    bool IrgendeineVonAdd() const {
        return Beginn || Gewaehlt || Sekunden || Eigene || Datei || Amtsholung || Quelle;
    }
};

// Checks the options, prices the call, stores it and prints the result as five columns: provider,
// zone, cost, cheapest provider and its cost.
int Hinzufuegen(TKontext& kontext, const TLogOptionen& o) {
    TAnrufAngaben angaben;
    // ZeitpunktLesen checks the text and fills angaben.Beginn in the same step.
    if (!o.Beginn || !ZeitpunktLesen(*o.Beginn, angaben.Beginn))
        throw TAufrufFehler("--start needs \"YYYY-MM-DD HH:MM:SS\"");
    if (!o.Gewaehlt || o.Gewaehlt->empty())
        throw TAufrufFehler("--dialled is missing");
    if (!o.Sekunden)
        throw TAufrufFehler("--seconds is missing");
    angaben.Gewaehlt = Utf8ToCp1252(*o.Gewaehlt);
    angaben.Dauer = BereichArgument("--seconds", *o.Sekunden, 0, INT32_MAX);
    angaben.Amtsholung = Utf8ToCp1252(o.Amtsholung.value_or(""));
    // Without --source, angaben.Quelle keeps the value a fresh TAnrufAngaben has.
    if (o.Quelle) {
        const auto q = QuelleAusName(*o.Quelle);
        if (!q)
            throw TAufrufFehler("--source is one of modem, router, desktop, monitor, manual");
        angaben.Quelle = *q;
    }
    // --own wins over the settings file, even with an empty value; the settings are asked only
    // when the option is absent.
    angaben.EigeneVorwahl = o.Eigene ? Utf8ToCp1252(*o.Eigene) : EigeneVorwahl(kontext.Ini());
    const TVorwahlliste vorwahlen = VorwahllisteArgument(o.Datei, kontext);
    // Priced before the log is opened: if the data or the pricing fails, nothing is entered.
    TAnruf anruf = AnrufBewerten(angaben, kontext.BrauchbareDaten(), vorwahlen);
    ProtokollEintragen(kontext, anruf);
    Ausgeben(kontext.Aus, Feld(anruf.Anbieter) + "\t" + anruf.ZoneText() + "\t" +
                              Betrag(anruf.Kosten) + "\t" + Feld(anruf.Guenstigste) + "\t" +
                              Betrag(anruf.GuenstigsteKosten) + "\n");
    return 0;
}

// Prints nine columns per call. A call without a known duration shows "-", one of zero seconds
// shows "0".
void Auflisten(TKontext& kontext, const std::string& monat) {
    for (const TAnruf& a : ImMonat(ProtokollLesen(kontext), monat))
        Ausgeben(kontext.Aus,
                 ZeitpunktText(a.Beginn) + "\t" + a.Gewaehlt + "\t" + Feld(a.Anbieter) + "\t" +
                     a.ZoneText() + "\t" + (a.Dauer ? std::to_string(*a.Dauer) : Leer) + "\t" +
                     Betrag(a.Kosten) + "\t" + Feld(a.Guenstigste) + "\t" +
                     Betrag(a.GuenstigsteKosten) + "\t" + QuellenName(a.Quelle) + "\n");
}

void Exportieren(TKontext& kontext, const std::string& monat, const std::string& ziel) {
    // The log is read and the whole text built before the target is touched, so an unreadable log
    // leaves an earlier export in place.
    const std::string csv = AnrufeAlsCsv(ImMonat(ProtokollLesen(kontext), monat));
    std::string grund;
    if (!DateiErsetzen(ziel, csv, grund))
        throw TArbeitsFehler("cannot write " + PfadText(ziel) + ": " + grund);
}

// Serves the providers and the total alike, so that their six columns line up.
std::string SummenZeile(const std::string& name, const TSumme& s) {
    return name + "\t" + std::to_string(s.Anrufe) + "\t" + std::to_string(s.Sekunden) + "\t" +
           MikroText(s.Kosten) + "\t" + MikroText(s.Traegerkosten) + "\t" +
           MikroText(s.Guenstigste) + "\n";
}

} // namespace

int BefehlLog(TKontext& kontext, TArgumente& argumente) {
    TLogOptionen o;
    o.Beginn = argumente.Wert("--start");
    o.Gewaehlt = argumente.Wert("--dialled");
    o.Sekunden = argumente.Wert("--seconds");
    o.Eigene = argumente.Wert("--own");
    o.Datei = argumente.Wert("--areacodes");
    o.Amtsholung = argumente.Wert("--outside-line");
    o.Quelle = argumente.Wert("--source");
    const std::string monat = Monat(argumente);
    const auto ziel = argumente.Wert("-o");
    const std::vector<std::string> positionen = argumente.Positionen();
    // No word, or more than one, becomes an empty string, which matches no command and ends in the
    // message below that names the three.
    const std::string was = positionen.size() == 1 ? positionen[0] : "";
    if (was == "add") {
        if (!monat.empty() || ziel)
            throw TAufrufFehler("log add takes no --month and no -o");
        return Hinzufuegen(kontext, o);
    }
    if (was != "list" && was != "export")
        throw TAufrufFehler("log needs add, list or export");
    // Only list and export get this far, since add has returned above.
    if (o.IrgendeineVonAdd())
        throw TAufrufFehler("the options of log add belong to log add");
    if (was == "list") {
        if (ziel)
            throw TAufrufFehler("log list takes no -o");
        Auflisten(kontext, monat);
        return 0;
    }
    if (!ziel)
        throw TAufrufFehler("log export needs -o FILE");
    Exportieren(kontext, monat, *ziel);
    return 0;
}

// Prints one line per provider and then the total. The total line is printed even when there are
// no providers to list.
int BefehlSavings(TKontext& kontext, TArgumente& argumente) {
    const std::string monat = Monat(argumente);
    argumente.Fertig();
    const std::vector<TSumme> summen = SummenJeAnbieter(ImMonat(ProtokollLesen(kontext), monat));
    for (const TSumme& s : summen)
        Ausgeben(kontext.Aus, SummenZeile(s.Anbieter, s));
    // Summed from the lines just printed, not from a second reading of the log, so the two cannot
    // disagree.
    Ausgeben(kontext.Aus, SummenZeile("total", Gesamtsumme(summen)));
    return 0;
}

} // namespace brisomat::cli
