/*
 * Sends SOAP actions to the router's VoIP service and hands each result to a callback. Aufrufen
 * needs the service's control address; while Voip is empty it fetches the description first, and
 * for an https address without a port the TLS port is looked up before that. Voip and SicherPort
 * keep what was found until ZugangSetzen clears them. All requests pass through Senden, which
 * compares the certificate with the stored fingerprint and turns the outcome into a TRouterFehler.
 * Requests dropped by Abbrechen never call back.
 */
#include "dialing/net/router_client.hpp"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <memory>

namespace brisomat {
namespace {

// Dynamic property on a reply that counts its login challenges; not yet set, it reads as 0.
constexpr const char* EigenschaftAnmeldungen = "brisomatAnmeldungen";
constexpr int HttpOk = 200;
constexpr int HttpFault = 500;
constexpr int HttpUnbefugt = 401;

// Lower-case hex without separators, 64 characters. Fingerprints are compared as strings, so a
// stored one must have the same form.
std::string Fingerabdruck(const QSslCertificate& zertifikat) {
    return zertifikat.digest(QCryptographicHash::Sha256).toHex().toStdString();
}

// The router's certificate against the trusted fingerprint: none trusted yet is "unknown",
// another one is "changed".
TRouterFehler ZertifikatFehler(const std::string& vertraut, const std::string& gesehen) {
    return {vertraut.empty() ? TRouterFehlerart::ZertifikatUnbekannt
                             : TRouterFehlerart::ZertifikatGeaendert,
            0, gesehen};
}

// The answer's HTTP outcome; a body is read by the caller when this is no failure.
TRouterFehler AntwortFehler(QNetworkReply* antwort) {
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto fehler = antwort->error();
    // With a wrong password the first challenge sets the count to 1 and is answered, the second
    // sets it to 2 and is not. A count above 1 therefore means the login was refused, whatever
    // error the reply carries.
    if (antwort->property(EigenschaftAnmeldungen).toInt() > 1 ||
        fehler == QNetworkReply::AuthenticationRequiredError || status == HttpUnbefugt)
        return {TRouterFehlerart::Kennwort, HttpUnbefugt};
    // Must come before the test for status 0: a request that ran into the transfer timeout usually
    // has no status either and would pass for an unreachable router.
    if (fehler == QNetworkReply::OperationCanceledError || fehler == QNetworkReply::TimeoutError)
        return {TRouterFehlerart::Zeitlimit};
    if (status == 0)
        return {TRouterFehlerart::NichtErreichbar};
    if (status == HttpUeberlastet)
        return {TRouterFehlerart::Ueberlastet, status};
    // 500 is let through because SOAP faults arrive with it; their code is in the body, which
    // SoapFehler judges.
    if (status != HttpOk && status != HttpFault)
        return {TRouterFehlerart::HttpStatus, status};
    return {};
}

// A SOAP answer's body: a fault whatever its status, else the response only with 200.
TRouterFehler SoapFehler(int status, const TSoapAntwort& antwort) {
    if (antwort.Fehlercode)
        return {TRouterFehlerart::Fault, *antwort.Fehlercode};
    if (status != HttpOk)
        return {TRouterFehlerart::HttpStatus, status};
    if (!antwort.Lesbar)
        return {TRouterFehlerart::Unlesbar};
    return {};
}

} // namespace

// Gives an empty URL when the input has no host, names a user or has a path beyond slashes;
// `portOhneTls` is then left untouched. For "router:8080" the plain URL carries port 8080, while
// the encrypted one carries no port and 8080 goes only to `portOhneTls`. That missing port is what
// makes Vorbereiten look up the TLS port.
QUrl RouterAdresse(const QString& eingabe, bool verschluesselt, int* portOhneTls) {
    const QUrl gelesen = QUrl::fromUserInput(eingabe.trimmed());
    QUrl adresse;
    if (gelesen.host().isEmpty() || !gelesen.path().remove(QLatin1Char('/')).isEmpty() ||
        !gelesen.userInfo().isEmpty())
        return adresse;
    const int port = gelesen.port(Tr064Port);
    if (portOhneTls)
        *portOhneTls = port;
    adresse.setScheme(verschluesselt ? QStringLiteral("https") : QStringLiteral("http"));
    adresse.setHost(gelesen.host());
    if (!verschluesselt)
        adresse.setPort(port);
    return adresse;
}

TRouterClient::TRouterClient(QObject* eltern) : QObject(eltern) {
    NetzNeu();
}

TRouterClient::~TRouterClient() {
    Abbrechen();
}

void TRouterClient::NetzNeu() {
    delete Netz;
    Netz = new QNetworkAccessManager(this);
    // The router is on the local network: no proxy may see the login.
    Netz->setProxy(QNetworkProxy::NoProxy);
    // Qt answers the Digest challenge; a second challenge for the same request means the
    // password was wrong, and answering it again would only count another failed login.
    connect(Netz, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* antwort, QAuthenticator* anmeldung) {
                const int bisher = antwort->property(EigenschaftAnmeldungen).toInt();
                antwort->setProperty(EigenschaftAnmeldungen, bisher + 1);
                if (bisher > 0)
                    return;
                anmeldung->setUser(Daten.Benutzer);
                anmeldung->setPassword(Daten.Kennwort);
            });
}

// Setting the same access again is a full reset; TRouterPruefung::Starten uses it to check from
// the beginning.
void TRouterClient::ZugangSetzen(const TRouterZugang& zugang) {
    Abbrechen();
    Daten = zugang;
    SicherPort.reset();
    Voip.reset();
    NetzNeu(); // forgets credentials and connections of the old login
}

void TRouterClient::Abbrechen() {
    for (const auto& antwort : Laufend)
        if (antwort) {
            // Disconnected before the abort, because abort() emits `finished` at once: the handler
            // would erase from Laufend during this loop and run the callback of a dropped request.
            // As that handler no longer runs, deleteLater is called here.
            antwort->disconnect(this);
            antwort->abort();
            antwort->deleteLater();
        }
    Laufend.clear();
}

// A port in the address itself wins; SicherPort only fills a missing one.
QUrl TRouterClient::Basis() const {
    QUrl basis = Daten.Adresse;
    if (SicherPort && basis.port() < 0)
        basis.setPort(*SicherPort);
    return basis;
}

void TRouterClient::Senden(const QUrl& adresse, const QByteArray* koerper,
                           const QByteArray& soapAktion,
                           std::function<void(QNetworkReply*, const TRouterFehler&)> fertig) {
    QNetworkRequest anfrage(adresse);
    anfrage.setTransferTimeout(Daten.ZeitlimitMs);
    // Redirects are not followed, so the request and its login stay with the address given; a
    // redirect comes back as HttpStatus.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* antwort;
    if (koerper) {
        anfrage.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("text/xml; charset=\"utf-8\""));
        anfrage.setRawHeader("SOAPAction", soapAktion);
        antwort = Netz->post(anfrage, *koerper);
    } else {
        antwort = Netz->get(anfrage);
    }
    Laufend.emplace_back(antwort);
    // Shared by the two TLS handlers, which fill it, and the `finished` handler, which prefers it:
    // a failed handshake has no HTTP status and would otherwise be reported as unreachable.
    auto zertifikat = std::make_shared<TRouterFehler>();
    const std::string vertraut = Daten.Fingerabdruck;
    // A certificate the system does not trust passes when it is the trusted one, whatever
    // name or issuer it carries: routers are reached by address as often as by name.
    connect(antwort, &QNetworkReply::sslErrors, this,
            [antwort, zertifikat, vertraut](const QList<QSslError>&) {
                const std::string gesehen =
                    Fingerabdruck(antwort->sslConfiguration().peerCertificate());
                if (!vertraut.empty() && gesehen == vertraut)
                    antwort->ignoreSslErrors();
                else
                    *zertifikat = ZertifikatFehler(vertraut, gesehen);
            });
    // One the system trusts must still be the trusted one once a fingerprint is stored.
    connect(antwort, &QNetworkReply::encrypted, this, [antwort, zertifikat, vertraut] {
        const std::string gesehen = Fingerabdruck(antwort->sslConfiguration().peerCertificate());
        if (!vertraut.empty() && gesehen != vertraut) {
            *zertifikat = ZertifikatFehler(vertraut, gesehen);
            // The abort waits for the event loop instead of running inside the reply's own signal;
            // with the reply as context it is dropped if the reply is gone by then.
            QTimer::singleShot(0, antwort, [antwort] { antwort->abort(); });
        }
    });
    connect(antwort, &QNetworkReply::finished, this, [this, antwort, zertifikat, fertig] {
        std::erase_if(Laufend, [antwort](const auto& p) { return p == antwort || !p; });
        // Deletion waits for the event loop, so `fertig` can still read the body, but it must not
        // keep the pointer.
        antwort->deleteLater();
        fertig(antwort, *zertifikat ? *zertifikat : AntwortFehler(antwort));
    });
}

// Asks over plain HTTP: the description gives the device-info service, and that service names the
// TLS port. No failure is passed on; whatever goes wrong, SicherPort becomes the usual port and
// `weiter` runs without an error.
void TRouterClient::SicherenPortErmitteln(std::function<void(const TRouterFehler&)> weiter) {
    QUrl klar = Daten.Adresse;
    klar.setScheme(QStringLiteral("http"));
    klar.setPort(Daten.PortOhneTls);
    QUrl beschreibung = klar;
    beschreibung.setPath(QString::fromLatin1(BeschreibungPfad));
    // GetSecurityPort needs no login. A router that answers nothing over plain HTTP may still
    // speak TLS on its usual port.
    Senden(
        beschreibung, nullptr, {}, [this, klar, weiter](QNetworkReply* a, const TRouterFehler& f) {
            const QByteArray text = f ? QByteArray() : a->readAll();
            const auto steuer = SteuerAdresse(text.toStdString(), DienstGeraeteInfo);
            if (!steuer) {
                SicherPort = Tr064SicherPort;
                weiter({});
                return;
            }
            Soap(klar, *steuer, DienstGeraeteInfo, AktionSicherPort, {},
                 [this, weiter](const TRouterFehler& fehler, const TSoapAntwort& antwort) {
                     const int port = QString::fromStdString(antwort.Wert(ArgSicherPort)).toInt();
                     // Text that is no number converts to 0, so an empty answer, 0 and 70000 all
                     // fall back to the usual port.
                     SicherPort = !fehler && port > 0 && port < 65536 ? port : Tr064SicherPort;
                     weiter({});
                 });
        });
}

// When no lookup is needed, `weiter` runs before this returns; otherwise it runs after the
// router's answers.
void TRouterClient::Vorbereiten(std::function<void(const TRouterFehler&)> weiter) {
    if (Daten.Adresse.scheme() == QLatin1String("https") && Daten.Adresse.port() < 0 && !SicherPort)
        SicherenPortErmitteln(std::move(weiter));
    else
        weiter({});
}

void TRouterClient::BeschreibungHolen(TBeschreibungFertig fertig) {
    Vorbereiten([this, fertig](const TRouterFehler&) {
        QUrl adresse = Basis();
        adresse.setPath(QString::fromLatin1(BeschreibungPfad));
        Senden(adresse, nullptr, {}, [this, fertig](QNetworkReply* a, const TRouterFehler& f) {
            const int status = a->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // AntwortFehler lets 500 pass for the sake of SOAP faults; a description counts only
            // with 200.
            if (!f && status != HttpOk) {
                fertig({TRouterFehlerart::HttpStatus, status}, {});
                return;
            }
            const QByteArray text = f ? QByteArray() : a->readAll();
            // Empty when the description does not list the service; a failed request leaves the
            // earlier value alone.
            if (!f)
                Voip = SteuerAdresse(text.toStdString(), DienstVoip);
            fertig(f, text);
        });
    });
}

void TRouterClient::Soap(const QUrl& basis, const std::string& steuerAdresse, const char* dienst,
                         const char* aktion, const TArgumentliste& argumente, TFertig fertig) {
    // Only the path of the control URL counts: the login never goes to another host than
    // the one the user named.
    QUrl adresse = basis;
    const QUrl steuer(QString::fromStdString(steuerAdresse));
    // "ctl" becomes "/ctl", while "/ctl" stays as it is; QUrl needs the leading slash once a host
    // is set.
    adresse.setPath(steuer.path().startsWith(QLatin1Char('/')) ? steuer.path()
                                                               : QLatin1Char('/') + steuer.path());
    const QByteArray koerper = QByteArray::fromStdString(SoapAnfrage(dienst, aktion, argumente));
    const std::string name = aktion;
    Senden(adresse, &koerper, QByteArray::fromStdString(SoapAktion(dienst, aktion)),
           [fertig, name](QNetworkReply* a, const TRouterFehler& f) {
               if (f) {
                   fertig(f, {});
                   return;
               }
               const int status = a->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
               const TSoapAntwort antwort = SoapAntwortLesen(a->readAll().toStdString(), name);
               fertig(SoapFehler(status, antwort), antwort);
           });
}

// The first call pays for the description, later ones go straight to the service. A missing
// service is not remembered: Voip stays empty, so the next call fetches the description again.
// `aktion` must stay valid until that answer is in.
void TRouterClient::Aufrufen(const char* aktion, TArgumentliste argumente, TFertig fertig) {
    if (Voip) {
        Soap(Basis(), *Voip, DienstVoip, aktion, argumente, fertig);
        return;
    }
    BeschreibungHolen([this, aktion, argumente, fertig](const TRouterFehler& f, const QByteArray&) {
        if (f) {
            fertig(f, {});
            return;
        }
        if (!Voip) {
            fertig({TRouterFehlerart::KeinDienst}, {});
            return;
        }
        Soap(Basis(), *Voip, DienstVoip, aktion, argumente, fertig);
    });
}

} // namespace brisomat
