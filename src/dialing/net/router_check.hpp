// The pre-flight check of the router path, step by step: the description, the X_VoIP
// service in it, the login, the dial help and the phones the router can ring. It stops at
// the first failing step.
#pragma once

#include "dialing/net/router_client.hpp"

#include <QObject>
#include <string>

namespace brisomat {

class TRouterPruefung final : public QObject {
    Q_OBJECT
public:
    explicit TRouterPruefung(TRouterClient& client, QObject* eltern = nullptr);
    void Starten();

signals:
    // A step is done; a failing one is the last, with `fehler` saying why.
    void Schritt(brisomat::TRouterSchritt schritt, const brisomat::TRouterFehler& fehler);
    // A phone the router can ring, its index from 1 and its name (Windows-1252).
    void Telefon(int index, const std::string& name);
    void Beendet(bool inOrdnung);

private:
    void Melden(TRouterSchritt schritt, const TRouterFehler& fehler);
    void Anmelden();
    void WaehlhilfePruefen();
    void TelefonLesen(int index);

    TRouterClient& Client;
};

} // namespace brisomat
