// The router's password for the window and the settings dialog: read from the desktop's
// secret store, asked for when the store has none, and kept in memory only for this run
// (the user is told once) when no secret store answers. Never written to the settings file.
#pragma once

#include "controls/dialogs.hpp"
#include "settings/net/secret_store.hpp"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace brisomat {

class TRouterKennwort final : public QObject {
    Q_OBJECT
public:
    TRouterKennwort(IGeheimablage& ablage, IDialoge& dialoge, QObject* eltern = nullptr);

    // The entry of one login: the user at the router's address.
    static QString Schluessel(const QString& benutzer, const QString& router);

    // The password, asked for over `fenster` when nothing is stored; nothing when the user
    // cancelled.
    void Holen(QWidget* fenster, const QString& schluessel,
               std::function<void(std::optional<QString>)> fertig);
    // Stores a password the user typed; kept in memory when no store answers.
    void Speichern(QWidget* fenster, const QString& schluessel, const QString& kennwort);

private:
    void Fragen(QWidget* fenster, const QString& schluessel, bool ablegen,
                std::function<void(std::optional<QString>)> fertig);
    void NurImSpeicher(QWidget* fenster);

    IGeheimablage& Ablage;
    IDialoge& Dialoge;
    QHash<QString, QString> Gemerkt; // passwords of this run
    bool Gesagt = false;             // the user knows the store is missing
};

} // namespace brisomat
