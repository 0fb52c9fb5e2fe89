// The connection to the router's call monitor (TCP, usually port 1012): events as they
// come, garbage lines told apart, and, when asked, a lost connection made again after a
// pause that grows while the router stays away, never more than one attempt per pause.
#pragma once

#include "dialing/call_monitor.hpp"

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>

namespace brisomat {

class TAnrufmonitorClient final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds Pause{30000};
    static constexpr int HoechsteVervielfachung = 8; // the pause grows up to 4 minutes

    explicit TAnrufmonitorClient(std::chrono::milliseconds pause = Pause,
                                 QObject* eltern = nullptr);
    ~TAnrufmonitorClient() override;

    // Connects; with `wiederverbinden` a lost or refused connection is tried again quietly.
    void Verbinden(const QString& rechner, quint16 port, bool wiederverbinden);
    void Trennen();
    bool Verbunden() const { return Socket.state() == QAbstractSocket::ConnectedState; }
    // The pause before the next attempt.
    std::chrono::milliseconds NaechstePause() const { return AktuellePause; }

signals:
    void Ereignis(const brisomat::TMonitorEreignis& ereignis);
    void Unlesbar(const std::string& zeile);
    // The connection is lost or could not be made (told once per loss).
    void Verloren();

private:
    void Versuchen();
    void Lesen();
    void Weg();

    QTcpSocket Socket;
    QTimer Wiederholung;
    TMonitorLeser Leser;
    QString Rechner;
    quint16 Port = 0;
    bool Wiederverbinden = false;
    bool Versuch = false; // an attempt or a connection whose end is not told yet
    std::chrono::milliseconds GrundPause;
    std::chrono::milliseconds AktuellePause;
};

} // namespace brisomat
