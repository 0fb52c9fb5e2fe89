// The call monitor's connection against a server in the test: a lost connection is made
// again quietly, never sooner than the pause and with a growing pause while the router
// stays away, and the events keep coming on the new connection.
#include "dialing/net/call_monitor_client.hpp"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace brisomat;

class CallMonitorClientTest : public QObject {
    Q_OBJECT

private slots:
    void reconnectsWithAGrowingPause() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QElapsedTimer uhr;
        std::vector<qint64> verbunden; // when each connection came, in ms
        // The first and third connections get one event, split in two writes; the second
        // none. Each is dropped at once.
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            verbunden.push_back(uhr.elapsed());
            if (verbunden.size() % 2 == 1) {
                s->write("16.12.26 17:05:09;DISCONNECT;");
                s->flush();
                s->write(QByteArray::number(static_cast<int>(verbunden.size())) + ";0;\r\n");
                s->flush();
            }
            s->disconnectFromHost();
        });
        constexpr std::chrono::milliseconds pause{150};
        TAnrufmonitorClient monitor(pause);
        QSignalSpy ereignisse(&monitor, &TAnrufmonitorClient::Ereignis);
        QSignalSpy verloren(&monitor, &TAnrufmonitorClient::Verloren);
        uhr.start();
        monitor.Verbinden(QStringLiteral("127.0.0.1"), server.serverPort(), true);
        QTRY_VERIFY_WITH_TIMEOUT(verbunden.size() >= 3, 5000);
        // 150 ms after the first loss; the second connection said nothing, so the router is
        // not back yet and the pause doubles.
        QVERIFY2(verbunden[1] - verbunden[0] >= 140, qPrintable(QString::number(verbunden[1])));
        QVERIFY2(verbunden[2] - verbunden[1] >= 290, qPrintable(QString::number(verbunden[2])));
        QTRY_VERIFY(ereignisse.size() >= 2);
        QCOMPARE(ereignisse[0][0].value<TMonitorEreignis>().Id, std::string("1"));
        QCOMPARE(ereignisse[1][0].value<TMonitorEreignis>().Id, std::string("3"));
        QVERIFY(verloren.size() >= 2);

        // Switched off, it stays off.
        monitor.Trennen();
        const std::size_t bisher = verbunden.size();
        QTest::qWait(700);
        QCOMPARE(verbunden.size(), bisher);
    }
};

QTEST_MAIN(CallMonitorClientTest)
#include "call_monitor_client_test.moc"
