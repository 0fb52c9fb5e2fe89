/*
 * Finds the router password for a user and address: first in memory, then in the secret store,
 * last by asking the user. Holen runs this chain and reports through its callback, at once or when
 * the store answers. Fragen and Speichern fill the memory, and NurImSpeicher tells the user when
 * the store could not be used.
 */
#include "settings/gui/router_password.hpp"

#include <QPointer>
#include <QWidget>

namespace brisomat {
namespace {

const QString MeldungOhneAblage = QStringLiteral(
    "Der Schlüsselbund des Desktops antwortet nicht. Das Kennwort des Routers wird darum nur "
    "bis zum Ende des Programms behalten und beim nächsten Start erneut erfragt.");

} // namespace

TRouterKennwort::TRouterKennwort(IGeheimablage& ablage, IDialoge& dialoge, QObject* eltern)
    : QObject(eltern), Ablage(ablage), Dialoge(dialoge) {}

QString TRouterKennwort::Schluessel(const QString& benutzer, const QString& router) {
    return QStringLiteral("router:%1@%2").arg(benutzer, router.trimmed().toLower());
}

void TRouterKennwort::Holen(QWidget* fenster, const QString& schluessel,
                            std::function<void(std::optional<QString>)> fertig) {
    if (const auto gemerkt = Gemerkt.constFind(schluessel); gemerkt != Gemerkt.constEnd()) {
        fertig(*gemerkt);
        return;
    }
    // The window may be closed before the store answers; the pointer then becomes null instead of
    // dangling.
    QPointer<QWidget> ueber(fenster);
    Ablage.Lesen(schluessel,
                 [this, ueber, schluessel, fertig](TGeheimErgebnis e, const QString& wert) {
                     if (e == TGeheimErgebnis::Ok) {
                         Gemerkt.insert(schluessel, wert);
                         fertig(wert);
                         return;
                     }
                     // Only "not found" lets the new password be written to the store; after any
                     // other failure it stays in memory.
                     Fragen(ueber, schluessel, e == TGeheimErgebnis::NichtGefunden, fertig);
                 });
}

void TRouterKennwort::Fragen(QWidget* fenster, const QString& schluessel, bool ablegen,
                             std::function<void(std::optional<QString>)> fertig) {
    const QString kennwort = Dialoge.KennwortFragen(
        fenster, QStringLiteral("Kennwort des Routers"),
        QStringLiteral("Kennwort für die Anmeldung am Router (%1):").arg(schluessel.mid(7)));
    if (kennwort.isEmpty()) {
        // Cancelled or empty input is not remembered, so the next call asks again.
        fertig(std::nullopt);
        return;
    }
    if (ablegen)
        Speichern(fenster, schluessel, kennwort);
    else {
        Gemerkt.insert(schluessel, kennwort);
        NurImSpeicher(fenster);
    }
    fertig(kennwort);
}

void TRouterKennwort::Speichern(QWidget* fenster, const QString& schluessel,
                                const QString& kennwort) {
    // Remembered before the store answers, so the password is usable even if writing fails.
    Gemerkt.insert(schluessel, kennwort);
    QPointer<QWidget> ueber(fenster);
    Ablage.Schreiben(schluessel, kennwort, [this, ueber](TGeheimErgebnis e) {
        if (e != TGeheimErgebnis::Ok)
            NurImSpeicher(ueber);
    });
}

void TRouterKennwort::NurImSpeicher(QWidget* fenster) {
    if (Gesagt)
        return;
    // Set before the notice appears, so it is shown once per object.
    Gesagt = true;
    Dialoge.Hinweis(fenster, MeldungOhneAblage);
}

} // namespace brisomat
