#include "dialing/gui/modem_line.hpp"

namespace brisomat {
namespace {

// USB modems ignore the rate; serial ones all speak this one.
constexpr qint32 Baudrate = 115200;

} // namespace

TModemLeitung::TModemLeitung(std::chrono::milliseconds waehlfrist,
                             std::chrono::milliseconds auflegefrist, QObject* parent)
    : ILeitung(parent), WaehlfristMs(waehlfrist), AuflegefristMs(auflegefrist) {
    Frist.setSingleShot(true);
    connect(&Frist, &QTimer::timeout, this, [this] { Deuten(ModemStumm(Phase)); });
    connect(&Port, &QSerialPort::readyRead, this, &TModemLeitung::Lesen);
    connect(&Port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError f) {
        if (f == QSerialPort::ResourceError || f == QSerialPort::ReadError ||
            f == QSerialPort::WriteError) {
            if (Port.isOpen())
                Port.close();
            Deuten(ModemVerloren(Phase));
        }
    });
}

bool TModemLeitung::Oeffnen(const QString& geraet) {
    Schliessen();
    Port.setPortName(geraet);
    if (!Port.open(QIODevice::ReadWrite))
        return false;
    Port.setBaudRate(Baudrate);
    Port.setDataBits(QSerialPort::Data8);
    Port.setParity(QSerialPort::NoParity);
    Port.setStopBits(QSerialPort::OneStop);
    Port.setFlowControl(QSerialPort::NoFlowControl);
    Port.clear();
    return true;
}

void TModemLeitung::Waehlen(const std::string& waehlstring) {
    // ";" keeps the modem in command mode: a voice call, no data connection.
    Befehl("ATD" + QByteArray::fromStdString(waehlstring) + ";\r", TModemPhase::Waehlen,
           WaehlfristMs);
    if (Phase == TModemPhase::Waehlen)
        Melden({TLeitungsart::Waehlt});
}

void TModemLeitung::Auflegen() {
    Befehl("ATH\r", TModemPhase::Auflegen, AuflegefristMs);
}

void TModemLeitung::Schliessen() {
    Frist.stop();
    Phase = TModemPhase::Bereit;
    Zeilen.Leeren();
    if (Port.isOpen())
        Port.close();
}

void TModemLeitung::Befehl(const QByteArray& befehl, TModemPhase phase,
                           std::chrono::milliseconds frist) {
    if (!Port.isOpen() || Port.write(befehl) != befehl.size()) {
        Phase = phase;
        Deuten(ModemVerloren(phase));
        return;
    }
    Phase = phase;
    Frist.start(frist);
}

// Result codes stand on lines of their own between CR LF pairs.
void TModemLeitung::Lesen() {
    const QByteArray neu = Port.readAll();
    for (const std::string& zeile :
         Zeilen.Anfuegen(std::string_view(neu.constData(), static_cast<std::size_t>(neu.size()))))
        Deuten(ModemZeile(Phase, zeile));
}

void TModemLeitung::Deuten(const TModemDeutung& deutung) {
    // The time runs while a command waits for its result.
    if (deutung.Phase != Phase)
        Frist.stop();
    Phase = deutung.Phase;
    for (const TLeitungsmeldung& meldung : deutung.Meldungen)
        Melden(meldung);
}

// Reports reach the window from the event loop, never from inside the serial port's own
// signal: the window may open a message box on one.
void TModemLeitung::Melden(const TLeitungsmeldung& meldung) {
    QMetaObject::invokeMethod(
        this, [this, meldung] { emit Meldung(meldung); }, Qt::QueuedConnection);
}

} // namespace brisomat
