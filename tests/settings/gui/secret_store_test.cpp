// The router's password in a real Secret Service through QtKeychain: the test runs itself
// again inside a private session bus (dbus-run-session) with a temporary home, starts
// gnome-keyring there with the login keyring unlocked, stores and reads the password, and
// ends the daemon it started by its process id.
#include "settings/net/secret_store.hpp"
#include "fixtures/private_bus.hpp"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace brisomat;

namespace {

using fixture::InnenVariable;

// Runs `arbeit` through the event loop until it calls back; false on a timeout.
template <typename T> bool Warten(T arbeit) {
    QEventLoop schleife;
    bool fertig = false;
    arbeit([&] {
        fertig = true;
        schleife.quit();
    });
    if (!fertig) {
        QTimer::singleShot(10000, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return fertig;
}

} // namespace

class SecretStoreTest : public QObject {
    Q_OBJECT

private:
    QProcess Schluesselbund;

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet(InnenVariable), "runs inside dbus-run-session only");
        Schluesselbund.setProgram(QStringLiteral("gnome-keyring-daemon"));
        Schluesselbund.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                     QStringLiteral("--components=secrets")});
        Schluesselbund.start();
        QVERIFY2(Schluesselbund.waitForStarted(), "gnome-keyring-daemon is missing");
        // The login keyring is made with this password; writes need it unlocked.
        Schluesselbund.write("Anmeldung");
        Schluesselbund.closeWriteChannel();
    }

    void cleanupTestCase() {
        if (Schluesselbund.processId() > 0) {
            ::kill(static_cast<pid_t>(Schluesselbund.processId()), SIGTERM);
            Schluesselbund.waitForFinished(5000);
        }
    }

    void storesAndReadsThePassword() {
        TKeychainAblage ablage;
        const QString schluessel = QStringLiteral("router:brisomat@fritz.box");
        // The daemon takes a moment to claim its name on the bus.
        TGeheimErgebnis geschrieben = TGeheimErgebnis::KeinSpeicher;
        for (int versuch = 0; versuch < 50 && geschrieben != TGeheimErgebnis::Ok; ++versuch) {
            if (versuch > 0)
                QTest::qWait(200);
            QVERIFY(Warten([&](auto fertig) {
                ablage.Schreiben(schluessel, QStringLiteral("gehe!m ä"),
                                 [&, fertig](TGeheimErgebnis e) {
                                     geschrieben = e;
                                     fertig();
                                 });
            }));
        }
        QCOMPARE(int(geschrieben), int(TGeheimErgebnis::Ok));

        TGeheimErgebnis gelesen = TGeheimErgebnis::KeinSpeicher;
        QString wert;
        QVERIFY(Warten([&](auto fertig) {
            ablage.Lesen(schluessel, [&, fertig](TGeheimErgebnis e, const QString& w) {
                gelesen = e;
                wert = w;
                fertig();
            });
        }));
        QCOMPARE(int(gelesen), int(TGeheimErgebnis::Ok));
        QCOMPARE(wert, QStringLiteral("gehe!m ä"));

        // Another login has no entry: "not found", not "no store".
        QVERIFY(Warten([&](auto fertig) {
            ablage.Lesen(QStringLiteral("router:anderer@fritz.box"),
                         [&, fertig](TGeheimErgebnis e, const QString&) {
                             gelesen = e;
                             fertig();
                         });
        }));
        QCOMPARE(int(gelesen), int(TGeheimErgebnis::NichtGefunden));
    }
};

// Outside the private bus: make a temporary home, run this program again inside
// dbus-run-session with it, and pass its result on.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(InnenVariable)) {
        QCoreApplication programm(argc, argv);
        SecretStoreTest test;
        return QTest::qExec(&test, argc, argv);
    }
    char vorlage[] = "/tmp/brisomat-keyring-XXXXXX";
    const char* heim = ::mkdtemp(vorlage);
    if (!heim)
        return 1;
    const std::string h = heim;
    for (const char* ordner : {"/daten", "/laufzeit"})
        ::mkdir((h + ordner).c_str(), 0700);
    ::setenv("HOME", heim, 1);
    ::setenv("XDG_DATA_HOME", (h + "/daten").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (h + "/laufzeit").c_str(), 1);
    const int status = fixture::ImPrivatenBus(argc, argv);
    std::error_code fehler;
    std::filesystem::remove_all(h, fehler);
    return status;
}

#include "secret_store_test.moc"
