#include "curves/net/desktop_notification.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace brisomat {
namespace {

const QString Dienst = QStringLiteral("org.freedesktop.Notifications");
const QString Pfad = QStringLiteral("/org/freedesktop/Notifications");
constexpr int AnzeigeMs = 10000; // how long the desktop shows it
constexpr int AntwortMs = 3000;  // a service that does not answer by then counts as none

} // namespace

// Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as,
//        hints a{sv}, expire_timeout i) → id u
void TDesktopHinweise::Melden(const QString& titel, const QString& text,
                              std::function<void()> ohneDienst) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(
            this, [ohneDienst] { ohneDienst(); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage aufruf =
        QDBusMessage::createMethodCall(Dienst, Pfad, Dienst, QStringLiteral("Notify"));
    aufruf << QStringLiteral("Brisomat") << 0U << QStringLiteral("brisomat") << titel << text
           << QStringList() << QVariantMap() << AnzeigeMs;
    auto* warten = new QDBusPendingCallWatcher(bus.asyncCall(aufruf, AntwortMs), this);
    connect(warten, &QDBusPendingCallWatcher::finished, this,
            [ohneDienst](QDBusPendingCallWatcher* w) {
                if (QDBusPendingReply<quint32>(*w).isError())
                    ohneDienst();
                w->deleteLater();
            });
}

} // namespace brisomat
