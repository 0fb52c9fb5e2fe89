/*
 * Places a call through SOAP actions on the router and joins their answers with the call monitor's
 * events into one stream of reports. Waehlen sets the ringing phone if one is named, then dials.
 * After that the monitor's matched events report the progress, or Frist ends the call when the
 * monitor is not connected. Dial answers and monitor events are reported only while Anruf is set,
 * so after Schliessen a late one stays silent.
 */
#include "dialing/gui/router_line.hpp"

namespace brisomat {

TRouterLeitung::TRouterLeitung(std::chrono::milliseconds monitorPause, QObject* eltern)
    : ILeitung(eltern), Monitor(monitorPause) {
    Frist.setSingleShot(true);
    Frist.setInterval(Aufgabefrist);
    // Given up: the router's dial help has stopped waiting as well.
    connect(&Frist, &QTimer::timeout, this, [this] { Melden({TLeitungsart::Ruhe}); });
    connect(&Monitor, &TAnrufmonitorClient::Ereignis, this, &TRouterLeitung::MonitorEreignis);
}

void TRouterLeitung::Einrichten(const TRouterZugang& zugang, const std::string& telefon) {
    // Setting the access drops running requests, the service address already found and the login,
    // so an unchanged access is left alone.
    if (!(zugang == Client.Zugang()))
        Client.ZugangSetzen(zugang);
    Telefon = telefon;
}

void TRouterLeitung::MonitorEinstellen(const QString& rechner, quint16 port, bool an) {
    MonitorGewuenscht = an && !rechner.isEmpty() && port > 0;
    if (MonitorGewuenscht)
        Monitor.Verbinden(rechner, port, true);
    else
        Monitor.Trennen();
}

bool TRouterLeitung::Oeffnen(const QString&) {
    return true; // the router is reached when the call is asked for
}

// `aktion` is kept as a bare pointer until the answer is in, so it must point to text that
// outlives the request, such as a constant.
void TRouterLeitung::Aufrufen(const char* aktion, TArgumentliste argumente,
                              std::function<void(const TRouterFehler&)> fertig, bool erneut) {
    Client.Aufrufen(
        aktion, argumente,
        [this, aktion, argumente, fertig, erneut](const TRouterFehler& f, const TSoapAntwort&) {
            // `erneut` allows one repeat: a second unknown certificate goes to `fertig` as a
            // failure instead of asking again.
            if (f.Art == TRouterFehlerart::ZertifikatUnbekannt && !erneut && Vertrauen &&
                Vertrauen(f.Fingerabdruck)) {
                TRouterZugang zugang = Client.Zugang();
                zugang.Fingerabdruck = f.Fingerabdruck;
                Client.ZugangSetzen(zugang);
                Aufrufen(aktion, argumente, fertig, true);
                return;
            }
            fertig(f);
        });
}

void TRouterLeitung::Waehlen(const std::string& waehlstring) {
    Anruf = true;
    Abgleich.Erwarten(waehlstring);
    auto waehlen = [this, waehlstring] {
        Aufrufen(AktionWaehlen, {{ArgNummer, waehlstring}}, [this](const TRouterFehler& f) {
            if (!Anruf)
                return;
            if (f) {
                const bool vorher =
                    f.Art == TRouterFehlerart::KeinDienst || f.Art == TRouterFehlerart::HttpStatus;
                Melden(
                    {TLeitungsart::Fehlgeschlagen, TTrennart::Andere,
                     RouterMeldung(vorher ? TRouterSchritt::Dienst : TRouterSchritt::Waehlen, f)});
                return;
            }
            Melden({TLeitungsart::Waehlt});
            // Asks for the live connection, not MonitorGewuenscht: a monitor that is wanted but
            // down cannot report the end of the call.
            if (!Monitor.Verbunden())
                Frist.start();
        });
    };
    if (Telefon.empty()) {
        waehlen();
        return;
    }
    Aufrufen(AktionWaehlhilfeSetzen, {{ArgTelefonName, Telefon}},
             [this, waehlen](const TRouterFehler& f) {
                 if (!f) {
                     waehlen();
                     return;
                 }
                 if (Anruf)
                     Melden({TLeitungsart::Fehlgeschlagen, TTrennart::Andere,
                             RouterMeldung(TRouterSchritt::Waehlhilfe, f)});
             });
}

void TRouterLeitung::Auflegen() {
    // Stopped first, so that the give-up time cannot report Ruhe while the hang-up's answer is
    // still awaited.
    Frist.stop();
    Aufrufen(AktionAuflegen, {}, [this](const TRouterFehler& f) {
        Melden({f ? TLeitungsart::AuflegenFehlgeschlagen : TLeitungsart::Ruhe});
    });
}

// The monitor stays connected, so calls of others are still reported between our own.
void TRouterLeitung::Schliessen() {
    Frist.stop();
    Anruf = false;
    Abgleich.Vergessen();
}

void TRouterLeitung::MonitorEreignis(const TMonitorEreignis& ereignis) {
    emit MonitorGesehen(ereignis);
    const TMonitorAbgleich::TErgebnis ergebnis = Abgleich.Ereignis(ereignis);
    if (ergebnis.Fremd)
        emit FremderAnruf(*ergebnis.Fremd);
    if (ergebnis.Meldung && Anruf) {
        Frist.stop();
        Melden(*ergebnis.Meldung);
    }
}

void TRouterLeitung::Melden(const TLeitungsmeldung& meldung) {
    emit Meldung(meldung);
}

} // namespace brisomat
