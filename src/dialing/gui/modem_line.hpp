// The line through a modem on a serial device: a voice call with "ATD<number>;", the
// hang-up with "ATH", the modem's verbose result codes read line by line.
#pragma once

#include "dialing/gui/line.hpp"

#include <QByteArray>
#include <QSerialPort>
#include <QTimer>
#include <chrono>

namespace brisomat {

class TModemLeitung final : public ILeitung {
    Q_OBJECT
public:
    // How long the modem may stay silent after the dial and after the hang-up command.
    static constexpr std::chrono::milliseconds Waehlfrist{60000};
    static constexpr std::chrono::milliseconds Auflegefrist{10000};

    explicit TModemLeitung(std::chrono::milliseconds waehlfrist = Waehlfrist,
                           std::chrono::milliseconds auflegefrist = Auflegefrist,
                           QObject* parent = nullptr);

    bool Oeffnen(const QString& geraet) override;
    void Waehlen(const std::string& waehlstring) override;
    void Auflegen() override;
    void Schliessen() override;
    bool Offen() const { return Port.isOpen(); }

private:
    void Befehl(const QByteArray& befehl, TModemPhase phase, std::chrono::milliseconds frist);
    void Lesen();
    void Deuten(const TModemDeutung& deutung);
    void Melden(const TLeitungsmeldung& meldung);

    QSerialPort Port;
    QTimer Frist;
    TModemZeilen Zeilen;
    TModemPhase Phase = TModemPhase::Bereit;
    std::chrono::milliseconds WaehlfristMs;
    std::chrono::milliseconds AuflegefristMs;
};

} // namespace brisomat
