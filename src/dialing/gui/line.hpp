// The line a call is placed on: opened for one call, reporting the call's progress, closed
// after it. The program uses the modem driver; tests put a scripted line in its place.
#pragma once

#include "dialing/call_states.hpp"

#include <QObject>
#include <QString>
#include <string>

namespace brisomat {

class ILeitung : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the device cannot be opened.
    virtual bool Oeffnen(const QString& geraet) = 0;
    // Places a voice call; its reports follow through Meldung, Waehlt first.
    virtual void Waehlen(const std::string& waehlstring) = 0;
    // Hangs up; Ruhe or AuflegenFehlgeschlagen follows.
    virtual void Auflegen() = 0;
    virtual void Schliessen() = 0;

signals:
    void Meldung(const brisomat::TLeitungsmeldung& meldung);
};

} // namespace brisomat
