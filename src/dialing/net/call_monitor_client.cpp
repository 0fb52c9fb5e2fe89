#include "dialing/net/call_monitor_client.hpp"

#include <algorithm>

namespace brisomat {

TAnrufmonitorClient::TAnrufmonitorClient(std::chrono::milliseconds pause, QObject* eltern)
    : QObject(eltern), GrundPause(pause), AktuellePause(pause) {
    Wiederholung.setSingleShot(true);
    // A coarse timer may fire early; the pause is a lower bound.
    Wiederholung.setTimerType(Qt::PreciseTimer);
    connect(&Wiederholung, &QTimer::timeout, this, [this] { Versuchen(); });
    connect(&Socket, &QTcpSocket::readyRead, this, &TAnrufmonitorClient::Lesen);
    connect(&Socket, &QTcpSocket::disconnected, this, &TAnrufmonitorClient::Weg);
    connect(&Socket, &QTcpSocket::errorOccurred, this, [this] {
        // A connection that was up reports its end through `disconnected` as well.
        if (Socket.state() != QAbstractSocket::ConnectedState &&
            Socket.state() != QAbstractSocket::ClosingState)
            Weg();
    });
}

// The socket is destroyed after the reader and the timer, and closing it reports its end:
// that report must not reach Weg(), which uses them.
TAnrufmonitorClient::~TAnrufmonitorClient() {
    QObject::disconnect(&Socket, nullptr, this, nullptr);
}

void TAnrufmonitorClient::Verbinden(const QString& rechner, quint16 port, bool wiederverbinden) {
    Trennen();
    Rechner = rechner;
    Port = port;
    Wiederverbinden = wiederverbinden;
    AktuellePause = GrundPause;
    Versuchen();
}

void TAnrufmonitorClient::Versuchen() {
    Versuch = true;
    Socket.connectToHost(Rechner, Port);
}

void TAnrufmonitorClient::Trennen() {
    Wiederverbinden = false;
    Versuch = false;
    Wiederholung.stop();
    Socket.blockSignals(true);
    Socket.abort();
    Socket.blockSignals(false);
    Leser = {};
}

void TAnrufmonitorClient::Lesen() {
    const QByteArray daten = Socket.readAll();
    for (auto& teil : Leser.Lesen(std::string_view(daten.constData(), daten.size()))) {
        if (teil.Ereignis) {
            AktuellePause = GrundPause; // the router is back: the next loss waits the least
            emit Ereignis(*teil.Ereignis);
        } else {
            emit Unlesbar(teil.Unlesbar);
        }
    }
}

void TAnrufmonitorClient::Weg() {
    if (!Versuch)
        return;
    Versuch = false;
    Leser = {};
    emit Verloren();
    if (!Wiederverbinden)
        return;
    Wiederholung.start(AktuellePause);
    AktuellePause = std::min(AktuellePause * 2, GrundPause * HoechsteVervielfachung);
}

} // namespace brisomat
