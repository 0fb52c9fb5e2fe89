// The line through the home router's dial help: the router rings the chosen phone and, once
// it is picked up, dials the number. The call monitor, when switched on, tells when our call
// is connected and when it ends, and reports every other outgoing call on the line.
#pragma once

#include "dialing/call_monitor.hpp"
#include "dialing/gui/line.hpp"
#include "dialing/net/call_monitor_client.hpp"
#include "dialing/net/router_client.hpp"

#include <QTimer>
#include <chrono>
#include <functional>

namespace brisomat {

class TRouterLeitung final : public ILeitung {
    Q_OBJECT
public:
    // Without the call monitor nothing tells when the call is up: the hang-up is offered this
    // long, as long as the router's dial help waits for the phone to be picked up.
    static constexpr std::chrono::milliseconds Aufgabefrist{60000};

    explicit TRouterLeitung(std::chrono::milliseconds monitorPause = TAnrufmonitorClient::Pause,
                            QObject* eltern = nullptr);

    // The router and the phone that rings (empty: the one the router has chosen).
    void Einrichten(const TRouterZugang& zugang, const std::string& telefon);
    // Keeps the call monitor's connection to `rechner` open, or closes it.
    void MonitorEinstellen(const QString& rechner, quint16 port, bool an);
    bool MonitorAn() const { return MonitorGewuenscht; }
    void AufgabefristSetzen(std::chrono::milliseconds frist) { Frist.setInterval(frist); }

    // Asked when the router shows a certificate nobody has trusted yet: true trusts it (the
    // caller keeps the fingerprint), and the request is made again with it.
    std::function<bool(const std::string& fingerabdruck)> Vertrauen;

    bool Oeffnen(const QString& geraet) override;
    void Waehlen(const std::string& waehlstring) override;
    void Auflegen() override;
    void Schliessen() override;

signals:
    void FremderAnruf(const brisomat::TFremderAnruf& anruf);
    // Every event of the call monitor, ours and others', for the call log.
    void MonitorGesehen(const brisomat::TMonitorEreignis& ereignis);

private:
    void Aufrufen(const char* aktion, TArgumentliste argumente,
                  std::function<void(const TRouterFehler&)> fertig, bool erneut = false);
    void MonitorEreignis(const TMonitorEreignis& ereignis);
    void Melden(const TLeitungsmeldung& meldung);

    TRouterClient Client;
    TAnrufmonitorClient Monitor;
    TMonitorAbgleich Abgleich;
    QTimer Frist;
    std::string Telefon;
    bool MonitorGewuenscht = false;
    bool Anruf = false; // a call of ours is asked for or up
};

} // namespace brisomat
