// The modem driver against a modem played on a pseudo-terminal: the commands it sends, the
// reports it gives for each result code, its patience with a silent modem and a device
// that cannot be opened or goes away.
#include "dialing/gui/modem_line.hpp"

#include <QSocketNotifier>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace brisomat;
using namespace std::chrono_literals;

namespace {

// A modem behind the master side of a pseudo-terminal: it echoes each command and answers
// "ATD…" and "ATH" with the lines set, each answer in two pieces a moment apart, as a
// serial line delivers it. An empty answer is silence.
class TSpielModem : public QObject {
public:
    QByteArray WaehlAntwort = "OK";
    QByteArray AuflegeAntwort = "OK";
    QList<QByteArray> Befehle;
    QString Geraet;

    TSpielModem() {
        char name[256] = {};
        if (::openpty(&Master, &Slave, name, nullptr, nullptr) != 0)
            return;
        termios t{};
        ::tcgetattr(Slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(Slave, TCSANOW, &t);
        Geraet = QString::fromLocal8Bit(name);
        Leser = new QSocketNotifier(Master, QSocketNotifier::Read, this);
        connect(Leser, &QSocketNotifier::activated, this, [this] { Lesen(); });
    }
    ~TSpielModem() override {
        Trennen();
        if (Slave >= 0)
            ::close(Slave);
    }
    // The device goes away as an unplugged modem does.
    void Trennen() {
        delete Leser;
        Leser = nullptr;
        if (Master >= 0)
            ::close(Master);
        Master = -1;
    }

private:
    void Lesen() {
        char daten[256];
        const ssize_t n = ::read(Master, daten, sizeof daten);
        if (n <= 0)
            return;
        Eingang.append(daten, n);
        qsizetype ende;
        while ((ende = Eingang.indexOf('\r')) >= 0) {
            const QByteArray befehl = Eingang.left(ende);
            Eingang.remove(0, ende + 1);
            Befehle << befehl;
            const QByteArray antwort = befehl.startsWith("ATD") ? WaehlAntwort : AuflegeAntwort;
            Schreiben(befehl + "\r");
            if (antwort.isEmpty())
                continue;
            const QByteArray text = "\r\n" + antwort + "\r\n";
            Schreiben(text.left(3));
            QTimer::singleShot(20, this, [this, text] { Schreiben(text.mid(3)); });
        }
    }
    void Schreiben(const QByteArray& text) {
        if (Master >= 0)
            (void)!::write(Master, text.constData(), static_cast<size_t>(text.size()));
    }

    int Master = -1;
    int Slave = -1;
    QSocketNotifier* Leser = nullptr;
    QByteArray Eingang;
};

struct TBericht {
    QList<TLeitungsmeldung> Meldungen;
    QList<TLeitungsart> Arten() const {
        QList<TLeitungsart> arten;
        for (const auto& m : Meldungen)
            arten << m.Art;
        return arten;
    }
};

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
        QTest::addColumn<QString>("grund");
        using A = TLeitungsart;
        QTest::newRow("OK: connected")
            << QByteArray("OK") << QList{A::Waehlt, A::Verbunden} << QString();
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
        QTest::newRow("never answers") << QByteArray() << QList{A::Waehlt, A::Fehlgeschlagen}
                                       << QString::fromLatin1(GrundModemStumm);
    }

    void oneCallPerResult() {
        QFETCH(QByteArray, antwort);
        QFETCH(QList<TLeitungsart>, arten);
        QFETCH(QString, grund);
        TSpielModem modem;
        QVERIFY(!modem.Geraet.isEmpty());
        modem.WaehlAntwort = antwort;
        TModemLeitung leitung(300ms, 300ms);
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0,010130301234567");
        QTRY_COMPARE(bericht.Arten(), arten);
        QCOMPARE(modem.Befehle, QList<QByteArray>{"ATD0,010130301234567;"});
        QCOMPARE(QString::fromStdString(bericht.Meldungen.last().Grund), grund);
        // Nothing more follows: a silent modem is reported once.
        QTest::qWait(400);
        QCOMPARE(bericht.Arten(), arten);
    }

    void busyCarriesTheReason() {
        TSpielModem modem;
        modem.WaehlAntwort = "BUSY";
        TModemLeitung leitung;
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0301234567");
        QTRY_COMPARE(bericht.Meldungen.size(), 3);
        QCOMPARE(bericht.Meldungen[2].Trennart, TTrennart::Besetzt);
    }

    void hangUp_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<TLeitungsart>("art");
        QTest::newRow("OK: idle") << QByteArray("OK") << TLeitungsart::Ruhe;
        QTest::newRow("ERROR") << QByteArray("ERROR") << TLeitungsart::AuflegenFehlgeschlagen;
        QTest::newRow("silence") << QByteArray() << TLeitungsart::AuflegenFehlgeschlagen;
    }

    void hangUp() {
        QFETCH(QByteArray, antwort);
        QFETCH(TLeitungsart, art);
        TSpielModem modem;
        modem.AuflegeAntwort = antwort;
        TModemLeitung leitung(300ms, 300ms);
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0301234567");
        QTRY_COMPARE(bericht.Meldungen.size(), 2);
        leitung.Auflegen();
        QTRY_COMPARE(bericht.Meldungen.size(), 3);
        QCOMPARE(bericht.Meldungen[2].Art, art);
        QCOMPARE(modem.Befehle, (QList<QByteArray>{"ATD0301234567;", "ATH"}));
        leitung.Schliessen();
        QVERIFY(!leitung.Offen());
    }

    void deviceMissingOrLost() {
        TModemLeitung leitung;
        QVERIFY(!leitung.Oeffnen(QStringLiteral("/dev/brisomat-kein-modem")));
        QVERIFY(!leitung.Offen());

        TSpielModem modem;
        modem.WaehlAntwort.clear();
        TBericht bericht;
        Mitschreiben(leitung, bericht);
        QVERIFY(leitung.Oeffnen(modem.Geraet));
        leitung.Waehlen("0301234567");
        QTRY_COMPARE(modem.Befehle.size(), 1);
        modem.Trennen();
        QTRY_COMPARE(bericht.Arten(),
                     (QList<TLeitungsart>{TLeitungsart::Waehlt, TLeitungsart::Fehlgeschlagen}));
        QCOMPARE(bericht.Meldungen[1].Grund, std::string(GrundModemWeg));
        // Hanging up a line that is gone fails at once instead of waiting.
        leitung.Auflegen();
        QTRY_COMPARE(bericht.Meldungen.size(), 3);
        QCOMPARE(bericht.Meldungen[2].Art, TLeitungsart::AuflegenFehlgeschlagen);
    }
};

QTEST_GUILESS_MAIN(ModemLineTest)
#include "modem_line_test.moc"
