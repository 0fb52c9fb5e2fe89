// router-check, router-dial, router-hangup and router-monitor: the router's dial help and
// call monitor from the command line, on the code the window uses. The password comes from
// BRISOMAT_ROUTER_PASSWORD or the first line of standard input, never from an argument,
// where every user of the machine could read it.
#include "app/cli/commands.hpp"
#include "data/codepage.hpp"
#include "dialing/dial_string.hpp"
#include "dialing/tr064.hpp"
#include "settings/settings_keys.hpp"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <ostream>

#ifdef BRISOMAT_NETZ
#include "dialing/net/call_monitor_client.hpp"
#include "dialing/net/router_check.hpp"
#include "dialing/net/router_client.hpp"

#include <QCoreApplication>
#endif

namespace brisomat::cli {
namespace {

// Runs router commands that answer asynchronously as if they were plain blocking calls. Options
// become a TRouterZugang, a Qt event loop runs until a callback quits it, and the outcome left in
// local variables then decides between return 0 and an exception. The callbacks capture those
// locals by reference, which holds because exec() returns before the locals go out of scope. The
// monitor command uses the same loop but takes a host and port instead of a TRouterZugang. In a
// build without BRISOMAT_NETZ each command ends in TArbeitsFehler.
constexpr const char* KennwortVariable = "BRISOMAT_ROUTER_PASSWORD";
// Serves as the default and also as the upper bound of --timeout, so the option can shorten the
// wait but not lengthen it.
constexpr int VorgabeZeitlimitMs = 10000;

#ifdef BRISOMAT_NETZ

// The options every request to the router takes.
struct TRouterOptionen {
    TRouterZugang Zugang;
};

// Reads the options shared by check, dial and hangup. Calling argumente.Fertig() is left to the
// caller, because router-dial still has --phone and the number to read.
TRouterOptionen RouterOptionenLesen(TKontext& kontext, TArgumente& argumente) {
    const auto router = argumente.Wert("--router");
    const auto benutzer = argumente.Wert("--user");
    const auto fingerabdruck = argumente.Wert("--fingerprint");
    const auto zeitlimit = argumente.Wert("--timeout");
    const bool vonEingabe = argumente.Schalter("--password-stdin");
    if (!router)
        throw TAufrufFehler("--router is missing");
    // StrictMode makes Qt refuse malformed input instead of repairing it. A bare host name parses
    // as a path, leaves host() empty and is refused as well.
    const QUrl adresse(QString::fromStdString(*router), QUrl::StrictMode);
    if (!adresse.isValid() || adresse.host().isEmpty() ||
        (adresse.scheme() != QLatin1String("http") && adresse.scheme() != QLatin1String("https")))
        throw TAufrufFehler("--router needs http://HOST:PORT or https://HOST:PORT, not '" +
                            *router + "'");
    TRouterOptionen o;
    // Scheme, host and port stay; a path or query typed by the user is dropped.
    o.Zugang.Adresse = adresse.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
    // Settings text is in code page 1252 and needs converting, while the command-line value is
    // taken as UTF-8.
    o.Zugang.Benutzer = QString::fromStdString(
        benutzer ? *benutzer : Cp1252ToUtf8(kontext.Ini().ReadString(Einstellung::RouterBenutzer)));
    if (fingerabdruck) {
        o.Zugang.Fingerabdruck = FingerabdruckNormal(*fingerabdruck);
        // An empty result must stop here, or a mistyped fingerprint would look the same as none
        // given.
        if (o.Zugang.Fingerabdruck.empty())
            throw TAufrufFehler("--fingerprint needs 64 hex digits (colons allowed)");
    }
    o.Zugang.ZeitlimitMs = zeitlimit
                               ? BereichArgument("--timeout", *zeitlimit, 1, VorgabeZeitlimitMs)
                               : VorgabeZeitlimitMs;
    // --password-stdin wins over the environment variable, which is then not looked at. With
    // neither, Kennwort keeps its initial value.
    if (vonEingabe) {
        std::string zeile;
        std::getline(std::cin, zeile);
        // getline removes the line feed only, so input with CR LF endings leaves a carriage return
        // that would become part of the password. The empty test comes first because back() on an
        // empty string is undefined.
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        o.Zugang.Kennwort = QString::fromStdString(zeile);
    } else if (const char* kennwort = std::getenv(KennwortVariable)) {
        o.Zugang.Kennwort = QString::fromUtf8(kennwort);
    }
    return o;
}

// The Qt event loop of one command.
struct TSchleife {
    // QCoreApplication keeps a reference to argc and uses argv for its whole life. Members are
    // built in the order declared and destroyed in reverse, so these three must stay above
    // Programm.
    int argc = 1;
    // Twelve characters and the terminating zero make 13.
    char name[13] = "brisomat-cli";
    char* argv[2] = {name, nullptr};
    QCoreApplication Programm{argc, argv};
};

// Runs the router check to its end, printing a line for each step as it is reported, and throws if
// the check as a whole did not succeed.
void Pruefen(TKontext& kontext, const TRouterZugang& zugang) {
    // The application object comes first so that it exists before the client and is destroyed
    // after it.
    TSchleife schleife;
    TRouterClient client;
    client.ZugangSetzen(zugang);
    TRouterPruefung pruefung(client);
    // Phones are collected here and printed only below the "ok" line of the Telefone step; if that
    // step fails they are not printed.
    std::string telefone;
    bool inOrdnung = false;
    QObject::connect(&pruefung, &TRouterPruefung::Schritt, &pruefung,
                     [&](TRouterSchritt schritt, const TRouterFehler& f) {
                         if (f)
                             Ausgeben(kontext.Aus, std::string("fault\t") + SchrittName(schritt) +
                                                       "\t" + RouterMeldung(schritt, f) + "\n");
                         else
                             kontext.Aus << "ok\t" << SchrittName(schritt) << "\n";
                         if (!f && schritt == TRouterSchritt::Telefone)
                             Ausgeben(kontext.Aus, telefone);
                     });
    QObject::connect(&pruefung, &TRouterPruefung::Telefon, &pruefung,
                     [&](int index, const std::string& name) {
                         telefone += "phone\t" + std::to_string(index) + "\t" + name + "\n";
                     });
    // The result is stored before quit(), since the code after exec() reads it.
    QObject::connect(&pruefung, &TRouterPruefung::Beendet, &pruefung, [&](bool ok) {
        inOrdnung = ok;
        schleife.Programm.quit();
    });
    // Started only after the three connections are made, so that no signal goes unheard.
    pruefung.Starten();
    schleife.Programm.exec();
    // Flushed before the possible throw, so the step lines are out before the error is handled.
    kontext.Aus.flush();
    if (!inOrdnung)
        throw TArbeitsFehler("the router check failed");
}

// Calls the actions one after the other; the first failure ends the command with the
// message for `schritt`.
void Aufrufen(const TRouterZugang& zugang, TRouterSchritt schritt,
              std::vector<std::pair<const char*, TArgumentliste>> aktionen) {
    TSchleife schleife;
    TRouterClient client;
    client.ZugangSetzen(zugang);
    TRouterFehler fehler;
    std::size_t naechste = 0;
    // Each successful answer calls weiter again, which sends the next action or quits when none is
    // left. With two actions, naechste goes 0, 1, 2 and the third call quits. The callback refers
    // to this object by reference, so it has to live until exec() returns.
    std::function<void()> weiter = [&] {
        if (naechste == aktionen.size()) {
            schleife.Programm.quit();
            return;
        }
        // The index moves on before the request is sent, so the answer finds the next action. The
        // bindings refer into aktionen, which must not change while the loop runs.
        const auto& [aktion, argumente] = aktionen[naechste++];
        client.Aufrufen(aktion, argumente, [&](const TRouterFehler& f, const TSoapAntwort&) {
            if (f) {
                fehler = f;
                schleife.Programm.quit();
                return;
            }
            weiter();
        });
    };
    weiter();
    schleife.Programm.exec();
    // Success and failure both leave the loop through quit(); only fehler tells them apart.
    if (fehler) {
        // The description and the service fail the same way for every request.
        const bool vorher = fehler.Art == TRouterFehlerart::KeinDienst ||
                            fehler.Art == TRouterFehlerart::HttpStatus;
        throw TArbeitsFehler(RouterMeldung(vorher ? TRouterSchritt::Dienst : schritt, fehler));
    }
}

#endif

} // namespace

int BefehlRouterCheck(TKontext& kontext, TArgumente& argumente) {
#ifdef BRISOMAT_NETZ
    const TRouterOptionen o = RouterOptionenLesen(kontext, argumente);
    argumente.Fertig();
    Pruefen(kontext, o.Zugang);
    return 0;
#else
    (void)kontext;
    (void)argumente;
    throw TArbeitsFehler("router-check needs the build with Qt Network");
#endif
}

int BefehlRouterDial(TKontext& kontext, TArgumente& argumente) {
#ifdef BRISOMAT_NETZ
    const TRouterOptionen o = RouterOptionenLesen(kontext, argumente);
    const auto telefon = argumente.Wert("--phone");
    const auto nummer = argumente.Positionen();
    argumente.Fertig();
    if (nummer.size() != 1)
        throw TAufrufFehler("router-dial needs one DIALSTRING");
    // The dial string is built and checked before any request goes out.
    const TWaehlstring waehlstring =
        WaehlstringBilden({{}, {}, {}, Utf8ToCp1252(nummer.front())}, TWaehlweg::Router);
    if (!waehlstring.Fehler.empty())
        throw TArbeitsFehler(waehlstring.Fehler);
    std::vector<std::pair<const char*, TArgumentliste>> aktionen;
    // With --phone the dialling phone is set first. If that fails, Aufrufen stops and nothing is
    // dialled.
    if (telefon)
        aktionen.push_back({AktionWaehlhilfeSetzen, {{ArgTelefonName, Utf8ToCp1252(*telefon)}}});
    aktionen.push_back({AktionWaehlen, {{ArgNummer, waehlstring.Text}}});
    Aufrufen(o.Zugang, TRouterSchritt::Waehlen, std::move(aktionen));
    return 0;
#else
    (void)kontext;
    (void)argumente;
    throw TArbeitsFehler("router-dial needs the build with Qt Network");
#endif
}

int BefehlRouterHangup(TKontext& kontext, TArgumente& argumente) {
#ifdef BRISOMAT_NETZ
    const TRouterOptionen o = RouterOptionenLesen(kontext, argumente);
    argumente.Fertig();
    Aufrufen(o.Zugang, TRouterSchritt::Auflegen, {{AktionAuflegen, {}}});
    return 0;
#else
    (void)kontext;
    (void)argumente;
    throw TArbeitsFehler("router-hangup needs the build with Qt Network");
#endif
}

// Prints call monitor events until --count is reached, which returns 0, or until the connection is
// lost, which throws. --router is a plain host here, not a URL.
int BefehlRouterMonitor(TKontext& kontext, TArgumente& argumente) {
    const auto rechner = argumente.Wert("--router");
    const auto port = argumente.Wert("--port");
    const auto anzahl = argumente.Wert("--count");
    argumente.Fertig();
    if (!rechner || rechner->empty())
        throw TAufrufFehler("--router needs the router's host");
    const int portNummer = port ? BereichArgument("--port", *port, 1, 65535) : MonitorPort;
    // 0 stands for no limit and cannot be entered, as the range starts at 1.
    const int hoechstens = anzahl ? BereichArgument("--count", *anzahl, 1, INT32_MAX) : 0;
#ifdef BRISOMAT_NETZ
    TSchleife schleife;
    TAnrufmonitorClient monitor;
    int gezaehlt = 0;
    bool verloren = false;
    QObject::connect(&monitor, &TAnrufmonitorClient::Ereignis, &monitor,
                     [&](const TMonitorEreignis& e) {
                         std::string zeile = e.Zeit + "\t" + MonitorArtName(e.Art) + "\t" + e.Id;
                         for (const auto& feld : e.Felder)
                             zeile += "\t" + feld;
                         Ausgeben(kontext.Aus, zeile + "\n");
                         // Flushed per event so that a program reading through a pipe sees each
                         // call at once.
                         kontext.Aus.flush();
                         // With --count 2 the first event makes gezaehlt 1 and the second makes it
                         // 2 and quits. Unreadable lines go to the other handler and do not count.
                         if (hoechstens > 0 && ++gezaehlt == hoechstens)
                             schleife.Programm.quit();
                     });
    QObject::connect(&monitor, &TAnrufmonitorClient::Unlesbar, &monitor,
                     [&](const std::string& zeile) {
                         Ausgeben(kontext.Fehler,
                                  "brisomat-cli: skipped a line that is no event: " + zeile + "\n");
                     });
    QObject::connect(&monitor, &TAnrufmonitorClient::Verloren, &monitor, [&] {
        verloren = true;
        schleife.Programm.quit();
    });
    // The --port range ends at 65535, the largest quint16, so the cast loses nothing.
    monitor.Verbinden(QString::fromStdString(*rechner), static_cast<quint16>(portNummer), false);
    schleife.Programm.exec();
    if (verloren)
        throw TArbeitsFehler("Der Anrufmonitor des Routers ist nicht (mehr) erreichbar. Er wird "
                             "an einem Telefon des Routers mit #96*5* eingeschaltet.");
    return 0;
#else
    (void)kontext;
    (void)portNummer;
    (void)hoechstens;
    throw TArbeitsFehler("router-monitor needs the build with Qt Network");
#endif
}

} // namespace brisomat::cli
