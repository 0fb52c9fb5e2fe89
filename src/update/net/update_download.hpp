// Fetches the update file from the update server in the background and tells the
// verdict: the answer is kept in memory, the window keeps running while it waits, and
// a second check while one runs is refused.
#pragma once

#include "update/update_check.hpp"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <string>

class QNetworkAccessManager;

namespace brisomat {

struct TUpdateErgebnis {
    TUpdateBefund Befund = TUpdateBefund::Nichts; // Update, Aktuell or Nichts when it worked
    std::string Grund; // not empty: the check failed, and this short note says why
    std::string Neuheit; // an update: what it offers (UpdateNeuheit)
};

class TUpdateAbruf : public QObject {
    Q_OBJECT
public:
    // Time the whole fetch may take before it counts as unanswered.
    static constexpr int VorgabeZeitlimitMs = 20000;
    // An update file is two short lines; a longer answer is no update file.
    static constexpr qint64 HoechstGroesse = 64 * 1024;

    explicit TUpdateAbruf(QObject* eltern = nullptr);
    ~TUpdateAbruf() override;
    void ZeitlimitSetzen(int ms) { ZeitlimitMs = ms; }
    // Fetches "/brisom/update.dat" below the server's base URL (http or https) and compares
    // it with the version and the data date; false, and nothing started, while one runs.
    bool Starten(const std::string& server, const std::string& version,
                 const std::string& datenstand);
    bool Laeuft() const { return Laufend != nullptr || Abgewiesen; }

signals:
    void Beendet(const brisomat::TUpdateErgebnis& ergebnis);

private:
    void Lesen();
    void AntwortAuswerten();
    // Ends the running fetch at once with that reason: the reply is dropped, not waited for.
    void Abbrechen(const std::string& grund);
    void Melden(const TUpdateErgebnis& ergebnis);

    QNetworkAccessManager* Netz;
    QPointer<QNetworkReply> Laufend;
    QTimer Zeitlimit;
    int ZeitlimitMs = VorgabeZeitlimitMs;
    QByteArray Antwort; // the body as far as it has arrived
    bool Abgewiesen = false; // an address that is no web address, reported from the loop
    std::string Version;
    std::string Datenstand;
};

} // namespace brisomat
