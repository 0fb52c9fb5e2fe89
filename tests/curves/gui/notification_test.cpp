// Desktop notifications on a private session bus (the test runs itself again inside
// dbus-run-session): a stand-in notification service receives the warning; without the
// service the caller is told, so the status bar shows it instead.
#include "curves/net/desktop_notification.hpp"
#include "fixtures/private_bus.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

using namespace brisomat;

namespace {

const QString Dienstname = QStringLiteral("org.freedesktop.Notifications");

} // namespace

// Answers Notify as a desktop's notification service does, and keeps what it was given.
class TNotifyDienst final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList Empfangen;

public slots:
    uint Notify(const QString& programm, uint ersetzt, const QString& symbol, const QString& titel,
                const QString& text, const QStringList& aktionen, const QVariantMap& hinweise,
                int ablaufMs) {
        Q_UNUSED(ersetzt);
        Q_UNUSED(symbol);
        Q_UNUSED(aktionen);
        Q_UNUSED(hinweise);
        Empfangen << programm + "|" + titel + "|" + text + "|" + QString::number(ablaufMs);
        return 7;
    }
};

class NotificationTest : public QObject {
    Q_OBJECT

private:
    TNotifyDienst Dienst;
    // The service's own connection: the program's call goes through the bus daemon.
    QDBusConnection Verbindung =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dienst"));

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet(fixture::InnenVariable), "runs inside dbus-run-session only");
        QVERIFY(Verbindung.isConnected());
        QVERIFY(Verbindung.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                          &Dienst, QDBusConnection::ExportAllSlots));
    }

    void theServiceReceivesTheWarning() {
        QVERIFY(Verbindung.registerService(Dienstname));
        TDesktopHinweise hinweise;
        bool ohneDienst = false;
        hinweise.Melden(QStringLiteral("Brisomat"), QStringLiteral("In 5 Minuten teurer"),
                        [&] { ohneDienst = true; });
        QTRY_COMPARE(Dienst.Empfangen,
                     QStringList{QStringLiteral("Brisomat|Brisomat|In 5 Minuten teurer|10000")});
        QTest::qWait(100);
        QVERIFY(!ohneDienst);
        QVERIFY(Verbindung.unregisterService(Dienstname));
    }

    void withoutAServiceTheCallerIsTold() {
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(Dienstname));
        TDesktopHinweise hinweise;
        bool ohneDienst = false;
        hinweise.Melden(QStringLiteral("Brisomat"), QStringLiteral("In 5 Minuten teurer"),
                        [&] { ohneDienst = true; });
        QTRY_VERIFY(ohneDienst);
        QCOMPARE(Dienst.Empfangen.size(), 1);
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(fixture::InnenVariable))
        return fixture::ImPrivatenBus(argc, argv);
    QCoreApplication programm(argc, argv);
    NotificationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "notification_test.moc"
