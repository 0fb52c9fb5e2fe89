// The modem driver against a modem played on a pseudo-terminal: the commands it sends, the
// reports it gives for each result code, its patience with a silent modem and a device
// that cannot be opened or goes away.
#include "dialing/gui/modem_line.hpp"
#include "fixtures/fake_modem.hpp"

#include <QtTest>

using namespace brisomat;
using namespace std::chrono_literals;

namespace {

// Runs the modem driver against a scripted modem and compares the reports it gives, in order and
// number. A case sets the modem's answers, connects the recorder, opens the device and dials; the
// reports then arrive through the event loop, so the checks wait for them with QTRY_COMPARE.
// Answers and recorder must be in place before the first command, since a report sent earlier
// would be missed.
struct TBericht {
    QList<TLeitungsmeldung> Meldungen;
    // Leaves out reasons and details, so a whole call can be compared as one list. QTRY_COMPARE
    // calls it again until the list fits.
    QList<TLeitungsart> Arten() const {
        QList<TLeitungsart> arten;
        for (const auto& m : Meldungen)
            arten << m.Art;
        return arten;
    }
};

// Holds the record by reference, so it has to exist for as long as reports can come in.
void Mitschreiben(TModemLeitung& leitung, TBericht& bericht) {
    QObject::connect(&leitung, &ILeitung::Meldung,
                     [&bericht](const TLeitungsmeldung& m) { bericht.Meldungen << m; });
}

} // namespace

class ModemLineTest : public QObject {
    Q_OBJECT

private slots:
    void oneCallPerResult_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QList<TLeitungsart>>("arten");
        // Stays empty in the rows whose last report carries no reason.
        QTest::addColumn<QString>("grund");
        using A = TLeitungsart;
        // The dial command ends in a semicolon, which sends the modem back to command mode with
        // OK, so OK counts as connected here.
        QTest::newRow("OK: connected")
            << QByteArray("OK") << QList{A::Waehlt, A::Verbunden} << QString();
        // One result code, two reports: busy first, then the end of the call.
        QTest::newRow("BUSY") << QByteArray("BUSY") << QList{A::Waehlt, A::Besetzt, A::Getrennt}
                              << QString();
        QTest::newRow("NO CARRIER")
            << QByteArray("NO CARRIER") << QList{A::Waehlt, A::Getrennt} << QString();
        QTest::newRow("ERROR") << QByteArray("ERROR") << QList{A::Waehlt, A::Fehlgeschlagen}
                               << QString::fromLatin1(GrundModemFehler);
        QTest::newRow("NO DIALTONE")
            << QByteArray("NO DIALTONE") << QList{A::Waehlt, A::Fehlgeschlagen}
            << QString::fromLatin1(GrundKeinFreizeichen);
        // A line of more than 1 KiB is junk, even when a result code ends it.
        QTest::newRow("overlong line dropped")
            << (QByteArray(2000, ' ') + "BUSY\r\nOK") << QList{A::Waehlt, A::Verbunden}
            << QString();
        // An empty answer keeps the modem silent, so the failure comes from the driver's own time
        // limit.
        QTest::newRow("never answers") << QByteArray() << QList{A::Waehlt, A::Fehlgeschlagen}
                                       << QString::fromLatin1(GrundModemStumm);
    }

    void oneCallPerResult() {
        QFETCH(QByteArray, antwort);
        QFETCH(QList<TLeitungsart>, arten);
        QFETCH(QString, grund);
        fixture::TSpielModem modem;
        // Without a device path there is nothing to open, so the case stops here.
        QVERIFY(!modem.Geraet.isEmpty());
        modem.WaehlAntwort = antwort;
        // Limits of 300 ms let the silent row fail well within the 5 seconds that QTRY_COMPARE
        // waits by default.
        TModemLeitung leitung(300ms, 300ms);
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0,010130301234567");
        QTRY_COMPARE(bericht.Arten(), arten);
        // Exactly one command, with the comma of the number passed through unchanged.
        QCOMPARE(modem.Befehle, QList<QByteArray>{"ATD0,010130301234567;"});
        QCOMPARE(QString::fromStdString(bericht.Meldungen.last().Grund), grund);
        // Nothing more follows: a silent modem is reported once.
        QTest::qWait(400);
        // 400 ms is longer than the 300 ms limit, so a second timeout report would show up here.
        QCOMPARE(bericht.Arten(), arten);
    }

    void busyCarriesTheReason() {
        fixture::TSpielModem modem;
        modem.WaehlAntwort = "BUSY";
        TModemLeitung leitung;
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0301234567");
        // Dialling, busy and disconnected; the third says why the call ended, which sets it apart
        // from a plain NO CARRIER.
        QTRY_COMPARE(bericht.Meldungen.size(), 3);
        QCOMPARE(bericht.Meldungen[2].Trennart, TTrennart::Besetzt);
    }

    void hangUp_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<TLeitungsart>("art");
        QTest::newRow("OK: idle") << QByteArray("OK") << TLeitungsart::Ruhe;
        QTest::newRow("ERROR") << QByteArray("ERROR") << TLeitungsart::AuflegenFehlgeschlagen;
        // Silence must end in the same report as ERROR, so a caller is not left waiting.
        QTest::newRow("silence") << QByteArray() << TLeitungsart::AuflegenFehlgeschlagen;
    }

    void hangUp() {
        QFETCH(QByteArray, antwort);
        QFETCH(TLeitungsart, art);
        fixture::TSpielModem modem;
        modem.AuflegeAntwort = antwort;
        TModemLeitung leitung(300ms, 300ms);
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0301234567");
        // Waits for the dialling report and its result first, so that the third report can only
        // belong to the hang-up.
        QTRY_COMPARE(bericht.Meldungen.size(), 2);
        leitung.Auflegen();
        QTRY_COMPARE(bericht.Meldungen.size(), 3);
        QCOMPARE(bericht.Meldungen[2].Art, art);
        QCOMPARE(modem.Befehle, (QList<QByteArray>{"ATD0301234567;", "ATH"}));
        // Closing has to work after a failed hang-up as well, as two of the three rows check.
        leitung.Schliessen();
        QVERIFY(!leitung.Offen());
    }

    void deviceMissingOrLost() {
        TModemLeitung leitung;
        // The same object is opened again below, so a failed attempt must leave it usable.
        QVERIFY(!leitung.Oeffnen(QStringLiteral("/dev/brisomat-kein-modem")));
        QVERIFY(!leitung.Offen());

        fixture::TSpielModem modem;
        // No answer to the dial command, so the call is still pending when the device goes away.
        modem.WaehlAntwort.clear();
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0301234567");
        // The command must have reached the modem before the device is cut; otherwise the loss
        // would not hit a running call.
        QTRY_COMPARE(modem.Befehle.size(), 1);
        modem.Trennen();
        QTRY_COMPARE(bericht.Arten(),
                     (QList<TLeitungsart>{TLeitungsart::Waehlt, TLeitungsart::Fehlgeschlagen}));
        // The reason tells a vanished device from a silent modem, whose report is of the same
        // kind.
        QCOMPARE(bericht.Meldungen[1].Grund, std::string(GrundModemWeg));
        // Hanging up a line that is gone fails at once instead of waiting.
        leitung.Auflegen();
        QTRY_COMPARE(bericht.Meldungen.size(), 3);
        QCOMPARE(bericht.Meldungen[2].Art, TLeitungsart::AuflegenFehlgeschlagen);
    }
};

// Needs no display: this main sets up a core application, whose event loop is enough for the
// device and the timers.
QTEST_GUILESS_MAIN(ModemLineTest)
#include "modem_line_test.moc"
