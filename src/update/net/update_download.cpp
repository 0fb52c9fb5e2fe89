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

int HttpStatus(const QNetworkReply* antwort) {
    return antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// No answer at all, or a status other than 200; empty for 200.
std::string StatusGrund(int status) {
    if (status == 0)
        return GrundNichtErreichbar;
    return status == HttpStatusOk ? std::string() : GrundStatus + std::to_string(status);
}

} // namespace

TUpdateAbruf::TUpdateAbruf(QObject* eltern)
    : QObject(eltern), Netz(new QNetworkAccessManager(this)) {
    Netz->setProxy(QNetworkProxy::NoProxy);
    Zeitlimit.setSingleShot(true);
    // The time bounds the whole check, the wait for the headers included.
    connect(&Zeitlimit, &QTimer::timeout, this, [this] { Abbrechen(GrundZeitAbgelaufen); });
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
    Antwort.clear();
    const QUrl adresse(QString::fromLatin1(UpdateAdresse(server)), QUrl::StrictMode);
    QNetworkRequest anfrage(adresse);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(Browserkennung));
    anfrage.setRawHeader("Accept", Annahme);
    if (!IstWebAdresse(adresse)) {
        // Reported from the event loop like every other end of a check.
        Abgewiesen = true;
        QTimer::singleShot(0, this, [this] {
            Abgewiesen = false;
            Melden({TUpdateBefund::Nichts, GrundNichtErreichbar, {}});
        });
        return true;
    }
    Laufend = Netz->get(anfrage);
    // Qt reads no further ahead than this, so the size is counted as the bytes arrive.
    Laufend->setReadBufferSize(HoechstGroesse + 1);
    connect(Laufend, &QNetworkReply::readyRead, this, &TUpdateAbruf::Lesen);
    connect(Laufend, &QNetworkReply::finished, this, &TUpdateAbruf::AntwortAuswerten);
    Zeitlimit.start(ZeitlimitMs);
    return true;
}

// A longer answer is no update file: the fetch ends as soon as it is longer.
void TUpdateAbruf::Lesen() {
    if (!Laufend)
        return;
    Antwort += Laufend->read(HoechstGroesse + 1 - Antwort.size());
    if (Antwort.size() <= HoechstGroesse)
        return;
    // A long error page still reports its status.
    const std::string grund = StatusGrund(HttpStatus(Laufend));
    Abbrechen(grund.empty() ? GrundZuGross : grund);
}

void TUpdateAbruf::Abbrechen(const std::string& grund) {
    QNetworkReply* antwort = Laufend;
    if (!antwort)
        return;
    Laufend = nullptr;
    Zeitlimit.stop();
    antwort->disconnect(this);
    antwort->abort();
    antwort->deleteLater();
    Antwort.clear();
    Melden({TUpdateBefund::Nichts, grund, {}});
}

void TUpdateAbruf::AntwortAuswerten() {
    Lesen();
    QNetworkReply* antwort = Laufend;
    if (!antwort)
        return;
    Laufend = nullptr;
    Zeitlimit.stop();
    antwort->deleteLater();
    TUpdateErgebnis ergebnis;
    ergebnis.Grund = StatusGrund(HttpStatus(antwort));
    if (ergebnis.Grund.empty() && antwort->error() != QNetworkReply::NoError)
        ergebnis.Grund = GrundNichtErreichbar; // the connection broke off during the body
    if (ergebnis.Grund.empty()) {
        const std::string_view datei(Antwort.constData(), static_cast<std::size_t>(Antwort.size()));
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
