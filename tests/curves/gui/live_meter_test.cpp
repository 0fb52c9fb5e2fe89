// The live meter in the main window's status bar: a call on a modem played on a
// pseudo-terminal, the clock moved by hand; a call handed to the desktop's dialer, started
// from the "Gespräch läuft" button. No notification service is reachable here, so the
// warning before the price rise shows in the status bar.
#include "dialing/gui/network_prefix_dialog.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/fake_modem.hpp"
#include "fixtures/main_window_fixture.hpp"
#include "fixtures/network_prefix_answer.hpp"
#include "fixtures/scripted_line.hpp"

#include <QApplication>
#include <QListWidget>
#include <QtTest>

using namespace brisomat;
using fixture::Element;

namespace {

// Alpha's long-distance price rises from 0.02 to 0.05 at 8:00; the clock starts on a
// Wednesday three minutes before.
const TZeitpunkt Anfang{2026, 12, 16, 7, 57, 0};
const QString Warnung =
    QStringLiteral("In 3 Minuten teurer: ab 08:00 0,050 €/min statt 0,020 €/min");

} // namespace

class LiveMeterTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    LiveMeterTest() : TFensterFixture(Anfang) {}

private:
    fixture::TSkriptTelHandler TelHandler;

    void Einstellungen(const QString& modem, bool wahlhilfe) {
        QVERIFY(DateiErsetzen(Ini(), "[Option]\r\nFestnetz=11\r\n[LCR]\r\nVorwahl=0561\r\nModem=" +
                                         modem.toStdString() +
                                         "\r\nWahlhilfe=" + (wahlhilfe ? "1" : "0") + "\r\n"));
    }

    // Dials 030 1234567 and takes Alpha in the network-prefix dialog.
    void AlphaWaehlen(TForm1& fenster) {
        QTest::keyClicks(Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("030"));
        QTest::keyClicks(Element<QLineEdit>(fenster, "edDurchwahl"), QStringLiteral("1234567"));
        fixture::NetzvorwahlWaehlen(this, QStringLiteral("Alpha"));
        QTest::mouseClick(Element<QPushButton>(fenster, "sbtnWaehlen"), Qt::LeftButton);
    }

    // Moves the clock `sekunden` past the start and lets the window tick.
    void Uhrzeit(TForm1& fenster, int sekunden) {
        Uhr.Zeit = Anfang;
        Uhr.Zeit.Minute += sekunden / 60;
        Uhr.Zeit.Sekunde += sekunden % 60;
        Uhr.Zeit.Stunde += Uhr.Zeit.Minute / 60;
        Uhr.Zeit.Minute %= 60;
        fenster.SekTimerTimer();
    }

    std::unique_ptr<TForm1> Fenster() {
        auto fenster = std::make_unique<TForm1>(Umgebung(nullptr, &TelHandler));
        Element<QTimer>(*fenster, "SekTimer")->stop();
        fenster->SekTimerTimer();
        return fenster;
    }

private slots:
    void init() {
        QVERIFY(Vorbereiten(fixture::DatenDatei(fixture::KleinerDatensatz()), ""));
        Uhr.Zeit = Anfang;
    }

    void modemCallRunsTheMeterUntilTheUserEndsIt() {
        fixture::TSpielModem modem;
        QVERIFY(!modem.Geraet.isEmpty());
        Einstellungen(modem.Geraet, false);
        auto fenster = Fenster();
        auto* zaehler = Element<QLabel>(*fenster, "stbZaehler");
        auto* knopf = Element<QPushButton>(*fenster, "btnGespraech");
        QVERIFY(zaehler->isHidden());
        QVERIFY(knopf->isHidden());

        AlphaWaehlen(*fenster);
        // The modem answers "OK": connected; the pick-up box is confirmed and the modem hangs
        // up, while the handset keeps the call.
        QTRY_COMPARE(modem.Befehle, (QList<QByteArray>{"ATD010110301234567;", "ATH"}));
        QTRY_VERIFY(Element<QPushButton>(*fenster, "sbtnWaehlen")->isEnabled());
        QVERIFY(!zaehler->isHidden());
        QCOMPARE(zaehler->text(),
                 QStringLiteral("Gespräch 0:00:00 · 0,020 € · nächster Takt in 60 s"));
        QVERIFY(knopf->isChecked());
        QTRY_COMPARE(fenster->statusBar()->currentMessage(), Warnung);

        Uhrzeit(*fenster, 61);
        QCOMPARE(zaehler->text(),
                 QStringLiteral("Gespräch 0:01:01 · 0,040 € · nächster Takt in 59 s"));
        // Past eight: three minutes at 0.02, the fourth at 0.05.
        Uhrzeit(*fenster, 210);
        QCOMPARE(zaehler->text(),
                 QStringLiteral("Gespräch 0:03:30 · 0,110 € · nächster Takt in 30 s"));

        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(knopf->isHidden());
        Uhrzeit(*fenster, 400);
        QCOMPARE(zaehler->text(),
                 QStringLiteral("Gespräch 0:03:30 · 0,110 € · nächster Takt in 30 s"));
    }

    // Before dialling: the choice names the cheaper hour when it begins within half an hour.
    void networkPrefixDialogNamesACheaperHourSoon() {
        Einstellungen(QStringLiteral("/dev/null"), true);
        for (const auto& [minute, hinweis] : {std::pair{45, true}, std::pair{29, false}}) {
            Uhr.Zeit = {2026, 12, 16, 17, minute, 0};
            auto fenster = Fenster();
            QStringList zeilen;
            QTimer::singleShot(0, this, [&zeilen] {
                auto* dialog = qobject_cast<TDlgNetzvorwahl*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto* liste = dialog->findChild<QListWidget*>(QStringLiteral("lbNetzvorwahlen"));
                for (int i = 0; i < liste->count(); ++i)
                    zeilen << liste->item(i)->text();
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnAbbrechen")),
                                  Qt::LeftButton);
            });
            QTest::keyClicks(Element<QLineEdit>(*fenster, "edVorwahl"), QStringLiteral("030"));
            QTest::keyClicks(Element<QLineEdit>(*fenster, "edDurchwahl"),
                             QStringLiteral("1234567"));
            QTest::mouseClick(Element<QPushButton>(*fenster, "sbtnWaehlen"), Qt::LeftButton);
            QCOMPARE(zeilen.size(), 2);
            const QStringList alpha = zeilen.filter(QStringLiteral("Alpha"));
            QCOMPARE(alpha.size(), 1);
            QCOMPARE(alpha.first().endsWith(QStringLiteral("  ab 18:00: 0,030 €/min")), hinweis);
            QCOMPARE(zeilen.filter(QStringLiteral("ab 18:00")).size(), hinweis ? 2 : 0);
        }
    }

    void desktopCallStartsFromTheButton() {
        Einstellungen(QStringLiteral("/dev/null"), true);
        auto fenster = Fenster();
        auto* zaehler = Element<QLabel>(*fenster, "stbZaehler");
        auto* knopf = Element<QPushButton>(*fenster, "btnGespraech");
        AlphaWaehlen(*fenster);
        QTRY_COMPARE(Dialoge.Urls.size(), 1u);
        // Handed to the dialer: nothing runs until the user says the call is up.
        QVERIFY(!knopf->isHidden());
        QVERIFY(!knopf->isChecked());
        QVERIFY(zaehler->isHidden());
        Uhrzeit(*fenster, 20);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(knopf->isChecked());
        Uhrzeit(*fenster, 30);
        QCOMPARE(zaehler->text(),
                 QStringLiteral("Gespräch 0:00:10 · 0,020 € · nächster Takt in 50 s"));
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(knopf->isHidden());
    }

    // One word that the call is over: confirming it in "Gespräch beendet" stops the meter.
    void confirmingTheCallsEndStopsTheMeter() {
        Einstellungen(QStringLiteral("/dev/null"), true);
        auto fenster = Fenster();
        auto* knopf = Element<QPushButton>(*fenster, "btnGespraech");
        AlphaWaehlen(*fenster);
        QTRY_COMPARE(Dialoge.Urls.size(), 1u);
        QTest::mouseClick(knopf, Qt::LeftButton);
        Uhrzeit(*fenster, 30);
        auto* ende = fenster->findChild<QDialog*>(QStringLiteral("dlgGespraechBeendet"));
        QVERIFY(ende);
        QTest::mouseClick(ende->findChild<QPushButton*>(QStringLiteral("btnUebernehmen")),
                          Qt::LeftButton);
        QVERIFY(knopf->isHidden());
        const QString stand = Element<QLabel>(*fenster, "stbZaehler")->text();
        Uhrzeit(*fenster, 200);
        QCOMPARE(Element<QLabel>(*fenster, "stbZaehler")->text(), stand);
    }
};

int main(int argc, char** argv) {
    // No session bus: notifications fall back to the status bar.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brisomat-bus");
    QApplication programm(argc, argv);
    LiveMeterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "live_meter_test.moc"
