// The tel: handler lookup against stand-ins for xdg-mime put first on PATH: a handler
// named, none, a failing lookup, one that hangs, and no xdg-mime at all.
#include "dialing/gui/tel_handler.hpp"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

// Checks what TXdgTelHandler concludes from the output, the exit code and the running time of
// xdg-mime. XdgMime() writes a shell script of that name into a temporary folder and makes this
// folder the whole PATH, so an installed xdg-mime cannot be found. PATH is shared by the process,
// so cleanup() puts the saved value back after each test.
class TelHandlerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    QByteArray AlterPfad = qgetenv("PATH");

    // An xdg-mime that runs `skript` and nothing else is found on PATH.
    void XdgMime(const QByteArray& skript) {
        QFile datei(Ordner.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("#!/bin/sh\n" + skript + "\n");
        datei.close();
        // Without the execute permission the script could not be started.
        datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner);
        qputenv("PATH", Ordner.path().toLocal8Bit());
    }

private slots:
    void cleanup() { qputenv("PATH", AlterPfad); }

    void answerOfTheQuery_data() {
        QTest::addColumn<QByteArray>("skript");
        QTest::addColumn<bool>("registriert");
        // The script compares its own arguments, so a handler is named only if the query is worded
        // exactly like this.
        QTest::newRow("handler") << QByteArray(
                                        "[ \"$*\" = \"query default x-scheme-handler/tel\" ] "
                                        "&& echo softphone.desktop")
                                 << true;
        QTest::newRow("none") << QByteArray("exit 0") << false;
        QTest::newRow("blank line") << QByteArray("echo") << false;
        // A name is printed here too, but the exit code 1 must outweigh it.
        QTest::newRow("lookup fails") << QByteArray("echo softphone.desktop; exit 1") << false;
    }

    void answerOfTheQuery() {
        QFETCH(QByteArray, skript);
        QFETCH(bool, registriert);
        XdgMime(skript);
        TXdgTelHandler handler;
        QCOMPARE(handler.Registriert(), registriert);
    }

    void hangingQueryAndNoXdgMime() {
        // exec puts sleep in the shell's place, so a single process hangs. The full path is needed
        // because PATH holds nothing but the test folder.
        XdgMime("exec /bin/sleep 30");
        QElapsedTimer uhr;
        uhr.start();
        TXdgTelHandler handler;
        QVERIFY(!handler.Registriert());
        // The lower bound shows that the lookup did wait for an answer, the upper one that it gave
        // up long before the 30 seconds were over.
        QVERIFY(uhr.elapsed() >= 2000 && uhr.elapsed() < 10000);

        // This subfolder is never created, so the search finds no program at all.
        qputenv("PATH", Ordner.path().toLocal8Bit() + "/leer");
        QVERIFY(!handler.Registriert());
    }
};

QTEST_GUILESS_MAIN(TelHandlerTest)
#include "tel_handler_test.moc"
