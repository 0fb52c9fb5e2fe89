// Talks TR-064 with the router over Qt Network: the device description, SOAP requests to the
// X_VoIP service with Digest login, HTTPS with the router's own certificate pinned by its
// SHA-256 fingerprint, each request bounded in time. Every answer arrives through the event
// loop; nothing blocks.
#pragma once

#include "dialing/tr064.hpp"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace brisomat {

struct TRouterZugang {
    // http://HOST:PORT or https://HOST:PORT. An https address without a port asks the
    // router for its TLS port over plain HTTP at `PortOhneTls` first.
    QUrl Adresse;
    int PortOhneTls = Tr064Port;
    QString Benutzer;
    QString Kennwort;
    std::string Fingerabdruck; // the trusted certificate, FingerabdruckNormal's form
    int ZeitlimitMs = 10000;

    bool operator==(const TRouterZugang&) const = default;
};

// The router's address from the settings: "HOST" or "HOST:PORT" (the plain TR-064 port),
// with HTTPS asked for or not; an invalid address when the text is none.
QUrl RouterAdresse(const QString& eingabe, bool verschluesselt, int* portOhneTls = nullptr);

class TRouterClient final : public QObject {
    Q_OBJECT
public:
    using TFertig = std::function<void(const TRouterFehler&, const TSoapAntwort&)>;
    using TBeschreibungFertig = std::function<void(const TRouterFehler&, const QByteArray&)>;

    explicit TRouterClient(QObject* eltern = nullptr);
    ~TRouterClient() override;

    // A new address, login or certificate: what was learned of the old router is forgotten
    // and running requests end without an answer.
    void ZugangSetzen(const TRouterZugang& zugang);
    const TRouterZugang& Zugang() const { return Daten; }

    // GETs the description file (and nothing else).
    void BeschreibungHolen(TBeschreibungFertig fertig);
    // Calls an action of the X_VoIP service; the description is read first, once.
    void Aufrufen(const char* aktion, TArgumentliste argumente, TFertig fertig);
    // Running requests end without an answer.
    void Abbrechen();

private:
    struct TAnfrage;
    void Vorbereiten(std::function<void(const TRouterFehler&)> weiter);
    void SicherenPortErmitteln(std::function<void(const TRouterFehler&)> weiter);
    void Senden(const QUrl& adresse, const QByteArray* koerper, const QByteArray& soapAktion,
                std::function<void(QNetworkReply*, const TRouterFehler&)> fertig);
    void Soap(const QUrl& basis, const std::string& steuerAdresse, const char* dienst,
              const char* aktion, const TArgumentliste& argumente, TFertig fertig);
    QUrl Basis() const;
    void NetzNeu();

    QNetworkAccessManager* Netz = nullptr;
    TRouterZugang Daten;
    std::optional<int> SicherPort;   // learned from DeviceInfo
    std::optional<std::string> Voip; // the control URL, learned from the description
    std::vector<QPointer<QNetworkReply>> Laufend;
};

} // namespace brisomat
