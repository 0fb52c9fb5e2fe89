// The main window's update check against a web server the test runs on 127.0.0.1: the
// update button, the "no update" message, the status-bar note of a failed check, the
// silent check at start, a second check while one runs, and the information dialog.
#include "fixtures/main_window_fixture.hpp"
#include "update/gui/about_dialog.hpp"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolBar>
#include <QtTest>

using namespace brisomat;

namespace {

// Answers every request with one fixed HTTP answer, or never when it is empty.
class TWebServer : public QObject {
public:
    // An empty array makes the server read a request and never reply, which is how the timeout
    // case is played. Set it before the check starts, as it is read when the request arrives.
    QByteArray Antwort;
    // Counts accepted connections. The tests compare it to prove that a check ran once or not at
    // all.
    int Anfragen = 0;

    TWebServer() {
        // No port is given, so the system picks a free one, and Adresse() can name it only after
        // this call.
        Server.listen(QHostAddress::LocalHost);
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* verbindung = Server.nextPendingConnection()) {
                ++Anfragen;
                connect(verbindung, &QTcpSocket::readyRead, verbindung, [this, verbindung] {
                    Gelesen += verbindung->readAll();
                    // A request may arrive in pieces. The blank line ends the headers, and a GET
                    // has no body, so nothing more is needed before answering.
                    if (!Gelesen.contains("\r\n\r\n") || Antwort.isEmpty())
                        return;
                    verbindung->write(Antwort);
                    // Closes only after the pending bytes are written, so the answer still goes
                    // out whole.
                    verbindung->disconnectFromHost();
                });
            }
        });
    }
    QString Adresse() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(Server.serverPort());
    }
    // Gathers the bytes of every connection and is not cleared between them. Each test starts with
    // an empty one because init() builds a new server.
    QByteArray Gelesen;

private:
    QTcpServer Server;
};

// Builds a complete answer whose Content-Length is the byte count of the body:
// "1.00.21\r\n20261201\r\n" gives 7 + 2 + 8 + 2 = 19.
QByteArray Http(const QByteArray& status, const QByteArray& inhalt) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(inhalt.size()) +
           "\r\nConnection: close\r\n\r\n" + inhalt;
}

} // namespace

// QObject has to stay the first base class, because moc requires that under multiple inheritance.
class UpdateCheckWindowTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    UpdateCheckWindowTest() : TFensterFixture(TZeitpunkt{2026, 12, 16, 10, 30, 0}) {}

private:
    std::unique_ptr<TWebServer> Server;
    QByteArray Datenstand;

    // Replaces the whole settings file, so it must run after the server exists, whose port goes
    // into UpdateServer, and before the window under test is built.
    void Einstellungen(bool beimStart) {
        QVERIFY(DateiErsetzen(Ini(),
                              "[Diverses]\r\nUpdate=" + std::string(beimStart ? "1" : "0") +
                                  "\r\nUpdateServer=" + Server->Adresse().toStdString() +
                                  "\r\nHomepage=https://brisomat.example/neu\r\n"));
    }

    // Without the first tick: the check at start is what some tests watch.
    std::unique_ptr<TForm1> StartenOhneTick() {
        auto f = std::make_unique<TForm1>(Umgebung());
        fixture::Element<QTimer>(*f, "SekTimer")->stop();
        // 400 ms keeps the unanswered case short and well below the 5000 ms the tests wait for a
        // check to end.
        f->findChild<TUpdateAbruf*>()->ZeitlimitSetzen(400);
        return f;
    }

    // The tool bar shows or hides the button through its action.
    static bool KnopfSichtbar(const TForm1& f) {
        const auto* leiste = f.findChild<QToolBar*>(QStringLiteral("tbMain"));
        const auto* knopf = f.findChild<QPushButton*>(QStringLiteral("btnUpdate"));
        // The action's flag can be read without showing the window, which checkOnCommand relies
        // on. QWidget::isVisible() would be false there whatever the check had found.
        for (QAction* aktion : leiste->actions())
            if (leiste->widgetForAction(aktion) == knopf)
                return aktion->isVisible();
        return false;
    }

private slots:
    void init() {
        // The order matters: the data and settings are laid out first, then the server starts,
        // then its address is written into the settings with the check at start turned off.
        QVERIFY(Vorbereiten(fixture::MusterAnbieterDatei(), ""));
        Server = std::make_unique<TWebServer>();
        Einstellungen(false);
    }

    void checkOnCommand_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("knopf");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("notiz");
        // Equals the data date of the loaded sample, so a row that uses it differs from the
        // program in the version alone or not at all.
        const QByteArray datum = "20261201";
        const QString keinUpdate = QStringLiteral("Kein neues Update vorhanden!");
        QTest::newRow("neuere Version")
            << Http("200 OK", "1.00.21\r\n" + datum + "\r\n") << true << QString()
            << QStringLiteral("Neue Version 1.00.21 verfügbar");
        QTest::newRow("neue Daten")
            << Http("200 OK", "1.00.20d\r\n20270101\r\n") << true << QString()
            << QStringLiteral("Neue Tarifdaten vom 01.01.2027 verfügbar");
        QTest::newRow("gleich") << Http("200 OK", "1.00.20d\r\n" + datum + "\r\n") << false
                                << keinUpdate << QString();
        // An empty body is neither an update nor an error: no button, no message and an empty
        // status bar, unlike the equal version, which brings up the message.
        QTest::newRow("leer") << Http("200 OK", "") << false << QString() << QString();
        // The body names a newer version on purpose: the status must decide, so the button stays
        // hidden.
        QTest::newRow("404") << Http("404 Not Found", "1.00.21\r\n" + datum + "\r\n") << false
                             << QString() << QStringLiteral("Update-Server meldet HTTP-Status 404");
        QTest::newRow("Fehlerseite")
            << Http("200 OK", "<html>Anmelden</html>") << false << QString()
            << QStringLiteral("Antwort ist keine Update-Datei");
        QTest::newRow("keine Antwort") << QByteArray() << false << QString()
                                       << QStringLiteral("Update-Server antwortet nicht");
    }

    void checkOnCommand() {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, knopf);
        QFETCH(QString, meldung);
        QFETCH(QString, notiz);
        Server->Antwort = antwort;
        auto f = StartenOhneTick();
        // Guards the table: with another sample date, the rows built on 20261201 would no longer
        // mean equal data.
        QCOMPARE(f->Daten().Festnetz.GetDatenstand(), std::string("20261201"));
        QVERIFY(fixture::Element<QAction>(*f, "mmiUpdate")->isEnabled());
        fixture::Element<QAction>(*f, "mmiUpdate")->trigger();
        // The server lives in this same thread and can answer only once the event loop runs, so
        // the check is certain to be still open here.
        QVERIFY(f->findChild<TUpdateAbruf*>()->Laeuft()); // the window keeps running meanwhile
        QCOMPARE(fixture::Element<QLabel>(*f, "stbPanel0")->text(), QStringLiteral("Suche nach Update…"));
        fixture::Element<QAction>(*f, "mmiUpdate")->trigger();           // a second check while one runs is ignored
        QTRY_VERIFY_WITH_TIMEOUT(!f->findChild<TUpdateAbruf*>()->Laeuft(), 5000);
        QCOMPARE(Server->Anfragen, 1);
        QVERIFY(Server->Gelesen.startsWith("GET /brisom/update.dat HTTP/1.1\r\n"));
        QVERIFY(Server->Gelesen.contains("User-Agent: Mozilla/3.0 (compatible)\r\n"));
        QCOMPARE(KnopfSichtbar(*f), knopf);
        QCOMPARE(Dialoge.Texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // Without an expected message the list is empty, and index 0 must not be touched.
        if (!meldung.isEmpty())
            QCOMPARE(Dialoge.Meldungen[0].Titel, QStringLiteral("Hinweis"));
        // The search text must be gone by now, replaced by the note or, where none is expected, by
        // nothing.
        QCOMPARE(fixture::Element<QLabel>(*f, "stbPanel0")->text(), notiz);
    }

    void checkAtStartIsSilentAndTheButtonOpensTheHomePage() {
        Einstellungen(true);
        Server->Antwort = Http("500 Internal Server Error", "");
        {
            // The inner block destroys this window before the second one starts against the
            // changed answer. The wait ends at once when no check is running, so the count of one
            // also shows that the start had launched it.
            auto f = StartenOhneTick();
            QTRY_VERIFY_WITH_TIMEOUT(!f->findChild<TUpdateAbruf*>()->Laeuft(), 5000);
            QCOMPARE(Server->Anfragen, 1);
            QVERIFY(!KnopfSichtbar(*f));
            QVERIFY(fixture::Element<QLabel>(*f, "stbPanel0")->text().isEmpty());
            QVERIFY(Dialoge.Meldungen.empty());
        }
        Server->Antwort = Http("200 OK", "1.00.21\r\n20261201\r\n");
        auto f = StartenOhneTick();
        // The button's own isVisible() and the mouse click need a shown window, unlike the checks
        // on the action.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(KnopfSichtbar(*f), 5000);
        QTRY_VERIFY(fixture::Element<QPushButton>(*f, "btnUpdate")->isVisible());
        QTest::mouseClick(fixture::Element<QPushButton>(*f, "btnUpdate"), Qt::LeftButton);
        QCOMPARE(Dialoge.Urls.size(), std::size_t{1});
        QCOMPARE(Dialoge.Urls[0].toString(), QStringLiteral("https://brisomat.example/neu"));
        // Clicking opens the home page from the settings and also hides the button again.
        QVERIFY(!KnopfSichtbar(*f));
    }

    void noCheckAtStartWithoutTheSetting() {
        Server->Antwort = Http("200 OK", "1.00.21\r\n20261201\r\n");
        auto f = StartenOhneTick();
        // Runs the event loop for a moment, so that a check started by mistake would have time to
        // reach the server and be counted.
        QTest::qWait(100);
        QCOMPARE(Server->Anfragen, 0);
        QVERIFY(!f->findChild<TUpdateAbruf*>()->Laeuft());
    }

    void informationDialog() {
        auto f = StartenOhneTick();
        QVERIFY(fixture::Element<QAction>(*f, "mmiInfo")->isEnabled());
        bool gesehen = false;
        QTimer wache;
        wache.setSingleShot(true);
        // Runs inside the dialog's own event loop while the trigger below is still waiting. If no
        // such dialog is active it returns early, and gesehen stays false and fails the test.
        connect(&wache, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<TdlgAbout*>(QApplication::activeModalWidget());
            if (!d)
                return;
            gesehen = true;
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("btnOK"));
            [&] {
                const auto text = [d](const char* name) {
                    return d->findChild<QLabel*>(QString::fromLatin1(name))->text();
                };
                QCOMPARE(d->windowTitle(), QStringLiteral("Brisomat"));
                QCOMPARE(text("lblVersion"), QStringLiteral("Version 1.00.20d Beta"));
                QCOMPARE(text("lblProgrammdatum"), QStringLiteral("Programm: 30.04.2006"));
                QCOMPARE(text("lblDatenstand"), QStringLiteral("Daten: 01.12.2026"));
                QCOMPARE(d->focusWidget(), ok); // the focus it gets when it becomes active
                QTest::mouseClick(d->findChild<QLabel*>(QStringLiteral("lblURL")), Qt::LeftButton);
            }(); // checked apart, so that a failure still closes the dialog
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // Has to be started before the trigger, which returns only after the dialog is closed.
        wache.start(0);
        fixture::Element<QAction>(*f, "mmiInfo")->trigger();
        QVERIFY(gesehen);
        QCOMPARE(Dialoge.Urls.size(), std::size_t{1});
        QCOMPARE(Dialoge.Urls[0].toString(), QStringLiteral("https://brisomat.example/neu"));

        // Built directly with an empty data date, which the label must put into words instead of
        // showing a blank.
        TdlgAbout ohneDaten(nullptr, "", "Kein Link", "Herausgeber", Dialoge);
        QCOMPARE(ohneDaten.findChild<QLabel*>(QStringLiteral("lblDatenstand"))->text(),
                 QStringLiteral("Daten: Keine Tarifdaten"));
    }
};

// Creates the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(UpdateCheckWindowTest)
#include "update_check_window_test.moc"
