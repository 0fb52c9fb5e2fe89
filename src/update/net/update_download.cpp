#include "update/net/update_download.hpp"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace brisomat {
namespace {

constexpr const char* Browserkennung = "Mozilla/3.0 (compatible)";
constexpr const char* Annahme = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

bool IstWebAdresse(const QUrl& adresse) {
    return adresse.isValid() && !adresse.host().isEmpty() &&
           (adresse.scheme() == QLatin1String("http") ||
            adresse.scheme() == QLatin1String("https"));
}

} // namespace

TUpdateAbruf::TUpdateAbruf(QObject* eltern)
    : QObject(eltern), Netz(new QNetworkAccessManager(this)) {
    Netz->setProxy(QNetworkProxy::NoProxy);
    Zeitlimit.setSingleShot(true);
    connect(&Zeitlimit, &QTimer::timeout, this, [this] {
        if (!Laufend)
            return;
        ZeitAbgelaufen = true;
        Laufend->abort(); // finishes the reply, which reports the timeout
    });
}

// A check still running when its window goes ends without a report.
TUpdateAbruf::~TUpdateAbruf() {
    if (Laufend) {
        Laufend->disconnect(this);
        Laufend->abort();
    }
}

bool TUpdateAbruf::Starten(const std::string& server, const std::string& version,
                           const std::string& datenstand) {
    if (Laufend)
        return false;
    Version = version;
    Datenstand = datenstand;
    ZeitAbgelaufen = false;
    ZuGross = false;
    const QUrl adresse(QString::fromLatin1(UpdateAdresse(server)), QUrl::StrictMode);
    QNetworkRequest anfrage(adresse);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(Browserkennung));
    anfrage.setRawHeader("Accept", Annahme);
    if (!IstWebAdresse(adresse)) {
        // Reported from the event loop like every other end of a check.
        Abgewiesen = true;
        QTimer::singleShot(0, this, [this] {
            Abgewiesen = false;
            Melden({TUpdateBefund::Nichts, GrundNichtErreichbar});
        });
        return true;
    }
    Laufend = Netz->get(anfrage);
    connect(Laufend, &QNetworkReply::downloadProgress, this, [this](qint64 empfangen, qint64) {
        if (empfangen > HoechstGroesse && Laufend) {
            ZuGross = true;
            Laufend->abort();
        }
    });
    connect(Laufend, &QNetworkReply::finished, this, &TUpdateAbruf::AntwortAuswerten);
    Zeitlimit.start(ZeitlimitMs);
    return true;
}

void TUpdateAbruf::AntwortAuswerten() {
    QNetworkReply* antwort = Laufend;
    Laufend = nullptr;
    Zeitlimit.stop();
    antwort->deleteLater();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    TUpdateErgebnis ergebnis;
    if (ZeitAbgelaufen) {
        ergebnis.Grund = GrundZeitAbgelaufen;
    } else if (ZuGross) {
        ergebnis.Grund = GrundKeineUpdateDatei;
    } else if (status == 0) {
        ergebnis.Grund = GrundNichtErreichbar;
    } else if (status != HttpStatusOk) {
        ergebnis.Grund = GrundStatus + std::to_string(status);
    } else if (antwort->error() != QNetworkReply::NoError) {
        ergebnis.Grund = GrundNichtErreichbar; // the connection broke off during the body
    } else {
        const QByteArray daten = antwort->readAll();
        const std::string_view datei(daten.constData(), static_cast<std::size_t>(daten.size()));
        ergebnis.Befund = UpdateVergleichen(datei, Version, Datenstand);
        if (ergebnis.Befund == TUpdateBefund::Update)
            ergebnis.Neuheit = UpdateNeuheit(datei, Version);
        if (ergebnis.Befund == TUpdateBefund::KeineUpdateDatei)
            ergebnis.Grund = GrundKeineUpdateDatei;
    }
    Melden(ergebnis);
}

void TUpdateAbruf::Melden(const TUpdateErgebnis& ergebnis) {
    emit Beendet(ergebnis);
}

} // namespace brisomat
