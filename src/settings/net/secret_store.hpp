// Secrets (the router's password) in the desktop's secret store, never in the settings
// file: a small interface the program and its tests share, and the store reached through
// QtKeychain (Secret Service or KWallet). Answers arrive through the event loop.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace brisomat {

enum class TGeheimErgebnis {
    Ok,
    NichtGefunden, // the store answered: no such entry
    KeinSpeicher,  // no store answered, or it refused
};

class IGeheimablage {
public:
    virtual ~IGeheimablage() = default;
    virtual void Lesen(const QString& schluessel,
                       std::function<void(TGeheimErgebnis, const QString&)> fertig) = 0;
    virtual void Schreiben(const QString& schluessel, const QString& wert,
                           std::function<void(TGeheimErgebnis)> fertig) = 0;
};

// The entries live under the program's service name; nothing falls back to a plain file.
class TKeychainAblage final : public QObject, public IGeheimablage {
    Q_OBJECT
public:
    static constexpr const char* Dienst = "brisomat";
    explicit TKeychainAblage(QObject* eltern = nullptr) : QObject(eltern) {}
    void Lesen(const QString& schluessel,
               std::function<void(TGeheimErgebnis, const QString&)> fertig) override;
    void Schreiben(const QString& schluessel, const QString& wert,
                   std::function<void(TGeheimErgebnis)> fertig) override;
};

} // namespace brisomat
