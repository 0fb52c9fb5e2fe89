// The main window logs its calls: the router's call and another call on the line from the
// call monitor of a fake router, and a call through the desktop's dialer with the duration
// the user confirms (or none).
#include "app/gui/main_window.hpp"
#include "calllog/net/sqlite_call_log.hpp"
#include "data/files.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/fake_router.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/memory_secrets.hpp"
#include "fixtures/network_prefix_answer.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "fixtures/scripted_line.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

// Runs the whole main window against a temporary program folder and then reads the SQLite log it
// wrote. Each test writes its own Kalvino.ini, builds TForm1 from Umgebung() and dials through
// Waehlen(), which works the same widgets a user would. The settings decide whether the call goes
// through the fake router or the desktop's dialer. Protokoll() opens the log file afresh at each
// call, so the checks see what was really stored and not the window's own state.
class CallLoggingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    // The clock's instant is the start time expected of the desktop call, 2026-12-16 12:05:07.
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 12, 5, 7}};
    fixture::TSkriptDialoge Dialoge;
    fixture::TSkriptLeitung Leitung;
    fixture::TSkriptTelHandler TelHandler;
    fixture::TSpeicherAblage Ablage;

    // The trailing slash matters, because file names are appended to this text directly.
    std::string Programm() const { return Ordner.path().toStdString() + "/"; }

    // Hands out pointers to members of the test object, which outlive the window because each test
    // keeps its TForm1 as a local variable.
    TProgrammUmgebung Umgebung() {
        return {Programm(), Programm() + "Kalvino.ini", &Uhr, &Dialoge, &Leitung, &TelHandler,
                &Ablage};
    }

    std::vector<TAnruf> Protokoll() const {
        return TSqliteAnrufablage(Programm() + "Anrufe.sqlite", true).Anrufe();
    }

    // Long-distance calls with provider "Alpha" (01011) behind the outside line "0".
    void Waehlen(TForm1& fenster) {
        // The tariff table has to hold its two rows before anything is typed or dialled;
        // QTRY_VERIFY keeps the event loop running meanwhile.
        QTRY_VERIFY(fixture::Element<TTarifTabelle>(fenster, "sgTabelle")->Zeilen().size() == 2);
        auto* vorwahl = fixture::Element<QLineEdit>(fenster, "edVorwahl");
        auto* durchwahl = fixture::Element<QLineEdit>(fenster, "edDurchwahl");
        // The desktop test dials three times in one window, and without clearing, the digits would
        // be appended to those of the previous call.
        vorwahl->clear();
        durchwahl->clear();
        QTest::keyClicks(vorwahl, QStringLiteral("030"));
        QTest::keyClicks(durchwahl, QStringLiteral("1234567"));
        // The choice of Alpha has to be arranged before the click that starts dialling.
        fixture::NetzvorwahlWaehlen(this, QStringLiteral("Alpha"));
        QTest::mouseClick(fixture::Element<QPushButton>(fenster, "sbtnWaehlen"), Qt::LeftButton);
    }

private slots:
    void init() {
        QVERIFY(Ordner.isValid());
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat",
                              fixture::DatenDatei(fixture::KleinerDatensatz())));
        // The folder is shared by all tests of this object, so a log left by the previous one
        // would upset the call counts.
        QFile::remove(QString::fromStdString(Programm() + "Anrufe.sqlite"));
        Dialoge = {};
    }

    // The router's call is logged once its DISCONNECT comes, with the seconds it reports;
    // the call dialled on a phone meanwhile is logged as the monitor's.
    void routerMonitorFeedsTheLog() {
        fixture::TFakeRouter router(Ordner.path().toStdString(), {"--follow"});
        QVERIFY(router.Laeuft());
        // The settings can be written only once the router runs, because its HTTP and monitor
        // ports go into them.
        QVERIFY(DateiErsetzen(
            Programm() + "Kalvino.ini",
            "[Option]\r\nFestnetz=11\r\n[Voreinstellungen]\r\nTarifbereich=3\r\n"
            "[LCR]\r\nVorwahl=0561\r\nAutomatisch=1\r\nPrefix=0\r\nWaehlweg=Router\r\n"
            "Router=127.0.0.1:" +
                std::to_string(router.HttpPort()) +
                "\r\nRouterBenutzer=" + fixture::RouterBenutzer +
                "\r\nRouterHTTPS=0\r\nAnrufmonitor=1\r\nAnrufmonitorPort=" +
                std::to_string(router.MonitorPort()) + "\r\n"));
        // The password is kept out of the settings file. Its key joins user, host and port, so it
        // has to match the Router and RouterBenutzer entries above.
        Ablage.Eintraege[QStringLiteral("router:%1@127.0.0.1:%2")
                             .arg(QString::fromLatin1(fixture::RouterBenutzer))
                             .arg(router.HttpPort())] =
            QString::fromLatin1(fixture::RouterKennwort);
        TForm1 fenster(Umgebung());
        QTest::qWait(200); // the monitor connects
        Waehlen(fenster);
        // The calls arrive while the event loop runs, so the log is read again and again until
        // both are there.
        QTRY_COMPARE(Protokoll().size(), std::size_t{2});
        const std::vector<TAnruf> anrufe = Protokoll();
        const TAnruf& eigener = anrufe[0];
        QCOMPARE(eigener.Quelle, TAnrufQuelle::Router);
        QCOMPARE(eigener.Gewaehlt, std::string("0010110301234567"));
        QCOMPARE(eigener.Amtsholung, std::string("0"));
        QCOMPARE(eigener.Anbieter, std::string("Alpha"));
        QCOMPARE(eigener.Tarifbereich, 3);
        QCOMPARE(eigener.Dauer, std::optional<int>(12));
        QVERIFY(eigener.Bewertet() && eigener.GuenstigsteKosten);
        const TAnruf& anderer = anrufe[1];
        QCOMPARE(anderer.Quelle, TAnrufQuelle::Monitor);
        QCOMPARE(anderer.Gewaehlt, std::string("0899999"));
        // The digits of this call contain no network prefix, unlike those of the window's own
        // call, yet the entry must carry 01033.
        QCOMPARE(anderer.Netzvorwahl, std::string("01033"));
        QCOMPARE(anderer.Dauer, std::optional<int>(95));
        QVERIFY(anderer.Bewertet());
        QVERIFY(Dialoge.Meldungen.empty());
    }

    // Nothing reports the end of a call through the desktop's dialer: the user confirms
    // the duration, or leaves the call without one.
    void desktopCallAsksForItsDuration() {
        QVERIFY(
            DateiErsetzen(Programm() + "Kalvino.ini",
                          "[Option]\r\nFestnetz=11\r\n[Voreinstellungen]\r\nTarifbereich=3\r\n"
                          "[LCR]\r\nVorwahl=0561\r\nAutomatisch=1\r\nPrefix=0\r\nWahlhilfe=1\r\n"));
        TForm1 fenster(Umgebung());
        fenster.show();
        Waehlen(fenster);
        QCOMPARE(Dialoge.Urls.size(), 1u);
        // The question does not block: Waehlen() has returned while the dialog is open, so the
        // test can work it like any other child of the window.
        auto* frage = fixture::Element<QDialog>(fenster, "dlgGespraechBeendet");
        QVERIFY(frage->isVisible());
        // Nothing is written while the question is open; the entry is stored only with its answer.
        QVERIFY(Protokoll().empty());
        QLineEdit* minuten = fixture::Element<TZeitFrame>(*frage, "ZFDauer")->MinED;
        minuten->setFocus();
        // Ctrl+A selects what the field already holds, so the 2 replaces it instead of being added
        // to it. Two minutes are then stored as 120 seconds.
        QTest::keyClick(minuten, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(minuten, QStringLiteral("2"));
        QTest::mouseClick(fixture::Element<QPushButton>(*frage, "btnUebernehmen"), Qt::LeftButton);
        QTRY_COMPARE(Protokoll().size(), std::size_t{1});
        TAnruf anruf = Protokoll()[0];
        QCOMPARE(anruf.Quelle, TAnrufQuelle::Desktop);
        QCOMPARE(anruf.Dauer, std::optional<int>(120));
        QCOMPARE(anruf.Anbieter, std::string("Alpha"));
        // Costs are whole millionths of a euro, so 0.10 is stored as 100000.
        QCOMPARE(anruf.Kosten, std::optional<std::int64_t>(100000)); // 2 minutes at 0.05
        QCOMPARE(ZeitpunktText(anruf.Beginn), std::string("2026-12-16 12:05:07"));
        // The dialog goes away only through the event loop. It has to be gone before the next
        // call, or the search by name could find the old one.
        QTRY_VERIFY(!fenster.findChild<QDialog*>(QStringLiteral("dlgGespraechBeendet")));

        Waehlen(fenster);
        frage = fixture::Element<QDialog>(fenster, "dlgGespraechBeendet");
        QTest::mouseClick(fixture::Element<QPushButton>(*frage, "btnOhneDauer"), Qt::LeftButton);
        QTRY_COMPARE(Protokoll().size(), std::size_t{2});
        // Both calls start at the same instant of the test clock, so index 1 relies on calls with
        // equal start coming back in the order they were stored.
        anruf = Protokoll()[1];
        QVERIFY(!anruf.Dauer && !anruf.Bewertet());
        QCOMPARE(anruf.Bewertungshinweis(), std::string(TextOhneDauer));

        // A call still open when the program ends is kept without a duration.
        QTRY_VERIFY(!fenster.findChild<QDialog*>(QStringLiteral("dlgGespraechBeendet")));
        Waehlen(fenster);
        QVERIFY(fenster.findChild<QDialog*>(QStringLiteral("dlgGespraechBeendet")));
        fenster.close();
        // Compared without waiting: the open call has to be in the file by the time close()
        // returns.
        QCOMPARE(Protokoll().size(), std::size_t{3});
        QVERIFY(!Protokoll()[2].Dauer);
    }
};

QTEST_MAIN(CallLoggingTest)
#include "call_logging_test.moc"
