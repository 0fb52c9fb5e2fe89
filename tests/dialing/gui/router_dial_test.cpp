// The main window's dial button on the router path, against a fake router on 127.0.0.1: the
// dial string the router receives, the button that hangs up until the call is up, the call
// monitor's reports in the status bar, the password asked once when no secret store answers,
// and the router's own certificate trusted once and refused when it changes.
#include "app/gui/main_window.hpp"
#include "data/files.hpp"
#include "dialing/tr064.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/fake_router.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/memory_secrets.hpp"
#include "fixtures/network_prefix_answer.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "fixtures/scripted_line.hpp"
#include "settings/settings_keys.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

// Each test runs the main window against a fake router process and judges it by the router's log,
// the status label and the recorded dialogs. The order matters: the router starts first because
// its ports go into the ini file and into the secret's key, then the settings and the password are
// stored, and only then is the window built from Umgebung(). Waehlen() types the number and
// clicks, after which the tests poll, as the call runs on in the event loop. The dialogs and the
// secret store are shared members that init() resets before each test.
class RouterDialTest : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run, since Qt Test calls all slots on the same object. Files
    // from an earlier test are still there, so every test writes its own Kalvino.ini before it
    // builds a window.
    QTemporaryDir Ordner;
    // A given moment, a Wednesday just after noon, instead of the system time, so that
    // time-dependent tariffs do not change with the hour the test runs.
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 12, 5, 7}};
    fixture::TSkriptDialoge Dialoge;
    fixture::TSkriptLeitung Leitung;
    fixture::TSkriptTelHandler TelHandler;
    fixture::TSpeicherAblage Ablage;

    // Ends with a slash because callers append bare file names to it.
    std::string Programm() const { return Ordner.path().toStdString() + "/"; }
    std::filesystem::path Pfad() const { return Ordner.path().toStdString(); }

    // Long-distance calls through provider "Alpha" (01011), the outside line "0" first.
    void Einstellungen(const fixture::TFakeRouter& router, bool https, bool monitor,
                       const std::string& zertifikat = {}) {
        // A failing QVERIFY returns from this helper only. The failure is recorded, but the
        // calling test goes on with the settings that were there before.
        QVERIFY(
            DateiErsetzen(Programm() + "Kalvino.ini",
                          "[Option]\r\nFestnetz=11\r\n[Voreinstellungen]\r\nTarifbereich=3\r\n"
                          "[LCR]\r\nVorwahl=0561\r\nAutomatisch=1\r\nPrefix=0\r\nWahlhilfe=1\r\n"
                          "Waehlweg=Router\r\nRouter=127.0.0.1:" +
                              std::to_string(router.HttpPort()) + "\r\nRouterBenutzer=" +
                              fixture::RouterBenutzer + "\r\nRouterHTTPS=" + (https ? "1" : "0") +
                              "\r\nAnrufmonitor=" + (monitor ? "1" : "0") +
                              "\r\nAnrufmonitorPort=" + std::to_string(router.MonitorPort()) +
                              "\r\nRouterZertifikat=" + zertifikat + "\r\n"));
    }

    // Hands out pointers to the members, so the tests can change and read the same objects the
    // window uses. The members outlive each window, which is a local of its test.
    TProgrammUmgebung Umgebung() {
        return {Programm(), Programm() + "Kalvino.ini", &Uhr, &Dialoge, &Leitung, &TelHandler,
                &Ablage};
    }

    // The name the password is stored under. It contains the port, so a password filed for one
    // fake router is not found for another one on a different port.
    QString Schluessel(const fixture::TFakeRouter& router) const {
        return QStringLiteral("router:%1@127.0.0.1:%2")
            .arg(QString::fromLatin1(fixture::RouterBenutzer))
            .arg(router.HttpPort());
    }

    // Chooses "Alpha" in the network-prefix dialog when it shows.
    void DialogBeantworten() { fixture::NetzvorwahlWaehlen(this, QStringLiteral("Alpha")); }

    // Takes the window from idle to dialing. It returns right after the click, so whatever the
    // router does later has to be polled for.
    void Waehlen(TForm1& fenster) {
        QTRY_VERIFY_WITH_TIMEOUT(
            fixture::Element<TTarifTabelle>(fenster, "sgTabelle")->Zeilen().size() == 2, 5000);
        // keyClicks adds to the text already in the field, so both fields must be empty on entry.
        // The blanks in "123 45 67" are typed on purpose: the router must receive 1234567.
        QTest::keyClicks(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("030"));
        QTest::keyClicks(fixture::Element<QLineEdit>(fenster, "edDurchwahl"),
                         QStringLiteral("123 45 67"));
        auto* knopf = fixture::Element<QPushButton>(fenster, "sbtnWaehlen");
        // The answer has to be arranged before the click, because a modal dialog opened by the
        // click would hold up mouseClick until somebody closes it.
        DialogBeantworten();
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    static QString Status(TForm1& fenster) {
        return fixture::Element<QLabel>(fenster, "stbPanel0")->text();
    }

private slots:
    void init() {
        QVERIFY(Ordner.isValid());
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat",
                              fixture::DatenDatei(fixture::KleinerDatensatz())));
        // Drops scripted answers as well as recorded messages, so the counts in each test start at
        // zero. The object is assigned in place, so its address stays the same.
        Dialoge = {};
        Ablage.Antwortet = true;
        Ablage.Eintraege.clear();
    }

    // The number the router dials is the dial string of every other way; the call
    // monitor follows our call and reports the other one.
    void dialsAndFollowsTheCallMonitor() {
        fixture::TFakeRouter router(Pfad(), {"--follow"});
        QVERIFY(router.Laeuft());
        Einstellungen(router, false, true);
        Ablage.Eintraege[Schluessel(router)] = QString::fromLatin1(fixture::RouterKennwort);
        TForm1 fenster(Umgebung());
        // The spy records only what is emitted after its construction, so it is set up before the
        // event loop gets to run.
        QSignalSpy andere(&fenster, &TForm1::AnrufGesehen);
        QTest::qWait(200); // the monitor connects
        // The caption before the call, compared below to show that the button gets its own text
        // back once the call is up.
        const QString text = fixture::Element<QPushButton>(fenster, "sbtnWaehlen")->text();
        Waehlen(fenster);
        auto* knopf = fixture::Element<QPushButton>(fenster, "sbtnWaehlen");
        // Checked without waiting: the status and the hang-up caption must already be set when the
        // click returns.
        QVERIFY(Status(fenster).startsWith(QStringLiteral("Wähle Nummer... Zuerst klingelt")));
        QCOMPARE(knopf->text(), QStringLiteral("Auflegen"));
        QVERIFY(knopf->isEnabled());
        // Traced from the settings: outside line "0", provider "01011", area code "030" and number
        // "1234567" give 0010110301234567.
        QTRY_VERIFY(QString::fromStdString(router.Protokoll())
                        .contains(QStringLiteral("dial 0010110301234567 on Wohnzimmer\n")));
        QTRY_COMPARE(Status(fenster), QStringLiteral("Verbunden: 0010110301234567"));
        // Once connected the button no longer hangs up. It has its old caption back but stays
        // disabled until the monitor reports the end of the call.
        QVERIFY(!knopf->isEnabled());
        QCOMPARE(knopf->text(), text);
        // The live meter runs from the monitor's CONNECT to its DISCONNECT.
        auto* gespraech = fixture::Element<QPushButton>(fenster, "btnGespraech");
        // isHidden() reads the widget's own flag. isVisible() would also depend on the window
        // being on screen.
        QVERIFY(!gespraech->isHidden() && gespraech->isChecked());
        QVERIFY(fixture::Element<QLabel>(fenster, "stbZaehler")
                    ->text()
                    .startsWith(QStringLiteral("Gespräch 0:00:00 · ")));
        QTRY_COMPARE(Status(fenster), QStringLiteral("Verbindung beendet normal"));
        QVERIFY(knopf->isEnabled());
        QVERIFY(gespraech->isHidden());
        // Exactly one signal: the other call is announced, while our own call, seen by the same
        // monitor, must not be.
        QCOMPARE(andere.size(), 1);
        QCOMPARE(andere[0][0].value<TFremderAnruf>().Gewaehlt, std::string("0899999"));
        QVERIFY(Dialoge.Meldungen.empty()); // nothing to pick up, nothing asked
        // The call ended by the monitor's report, so the program must not have sent a hang-up of
        // its own.
        QVERIFY(!QString::fromStdString(router.Protokoll()).contains(QStringLiteral("hangup")));
    }

    // Without a secret store the password is asked once and kept for the run; the button
    // hangs up while the phone rings.
    void hangsUpWhileRingingAndAsksThePasswordOnce() {
        fixture::TFakeRouter router(Pfad());
        Einstellungen(router, false, false);
        // The store gives no answer, so the single scripted password below is the only source for
        // both calls.
        Ablage.Antwortet = false;
        Dialoge.Kennwoerter = {QString::fromLatin1(fixture::RouterKennwort)};
        TForm1 fenster(Umgebung());
        Waehlen(fenster);
        auto* knopf = fixture::Element<QPushButton>(fenster, "sbtnWaehlen");
        // The dial request must have reached the router before the button is clicked again, or
        // there would be no ringing call to hang up.
        QTRY_VERIFY(QString::fromStdString(router.Protokoll()).contains(QStringLiteral("dial ")));
        QCOMPARE(Dialoge.Kennwortfragen.size(), 1);
        QCOMPARE(Dialoge.Meldungen.size(), 1u);
        // The one message tells the user that the password is kept only until the program ends.
        QVERIFY(Dialoge.Meldungen[0].Text.contains(QStringLiteral("nur bis zum Ende")));
        QCOMPARE(knopf->text(), QStringLiteral("Auflegen"));
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(knopf->text() != QStringLiteral("Auflegen"));
        // No waiting here: by the time the caption has changed back, the router must already have
        // logged the hang-up.
        QVERIFY(QString::fromStdString(router.Protokoll()).contains(QStringLiteral("hangup\n")));
        QVERIFY(knopf->isEnabled());

        // The second call finds the password in memory.
        fixture::Element<QLineEdit>(fenster, "edVorwahl")->clear();
        fixture::Element<QLineEdit>(fenster, "edDurchwahl")->clear();
        Waehlen(fenster);
        // The log keeps the first call, so the second one brings the count to 2, while the number
        // of password questions stays at 1.
        QTRY_COMPARE(QString::fromStdString(router.Protokoll()).count(QStringLiteral("dial ")), 2);
        QCOMPARE(Dialoge.Kennwortfragen.size(), 1);
    }

    void dialHelpOffShowsWhatToSwitchOn() {
        // Makes the router answer the dial action itself with fault 820, so the steps before it
        // still succeed.
        fixture::TFakeRouter router(Pfad(), {"--fault", "X_AVM-DE_DialNumber=820"});
        Einstellungen(router, false, false);
        Ablage.Eintraege[Schluessel(router)] = QString::fromLatin1(fixture::RouterKennwort);
        TForm1 fenster(Umgebung());
        Waehlen(fenster);
        auto* knopf = fixture::Element<QPushButton>(fenster, "sbtnWaehlen");
        // The failure shows in two places: one message with the setting to switch on, and the
        // status bar with the short error. Afterwards the button must be ready for another try.
        QTRY_COMPARE(Dialoge.Meldungen.size(), 1u);
        QVERIFY(Dialoge.Meldungen[0].Text.contains(QStringLiteral("Wählhilfe verwenden")));
        QVERIFY(Status(fenster).startsWith(QStringLiteral("Fehler: Anruf fehlgeschlagen")));
        QVERIFY(knopf->isEnabled());
        QVERIFY(knopf->text() != QStringLiteral("Auflegen"));
    }

    // The first HTTPS connection asks to trust the router's certificate and keeps its
    // fingerprint; another certificate later is refused.
    void trustsTheCertificateOnceAndRefusesAnother() {
        // Both certificates carry the same host name, so only the fingerprint can tell them apart.
        const std::string a = fixture::ZertifikatErzeugen(Pfad(), "a-", "router.example");
        const std::string b = fixture::ZertifikatErzeugen(Pfad(), "b-", "router.example");
        QVERIFY(!a.empty() && !b.empty());
        {
            // The inner block ends the first window and then its router before the second pair
            // starts.
            fixture::TFakeRouter router(
                Pfad(), {"--cert", Programm() + "a-cert.pem", "--key", Programm() + "a-key.pem"});
            // With the certificate entry left empty nothing is trusted yet, so the first
            // connection has to ask, and the scripted Yes answers it.
            Einstellungen(router, true, false);
            Ablage.Eintraege[Schluessel(router)] = QString::fromLatin1(fixture::RouterKennwort);
            Dialoge.Antworten = {QMessageBox::Yes};
            TForm1 fenster(Umgebung());
            Waehlen(fenster);
            QTRY_VERIFY(
                QString::fromStdString(router.Protokoll()).contains(QStringLiteral("dial ")));
            QCOMPARE(Dialoge.Meldungen.size(), 1u);
            QVERIFY(Dialoge.Meldungen[0].Text.contains(QString::fromStdString(a)));
            // The ini file names only the HTTP port. The log shows that the router was asked for
            // its secure port.
            QVERIFY(QString::fromStdString(router.Protokoll())
                        .contains(QStringLiteral("GetSecurityPort")));
            // The message shows the fingerprint in its display form, while the ini file keeps the
            // normalised one, so the expected value goes through FingerabdruckNormal.
            QCOMPARE(fenster.IniDatei().ReadString(Einstellung::RouterZertifikat),
                     FingerabdruckNormal(a));
        }
        // init() runs only between tests, so the first window's message is cleared by hand.
        // Otherwise the count below would include it.
        Dialoge = {};
        fixture::TFakeRouter router(
            Pfad(), {"--cert", Programm() + "b-cert.pem", "--key", Programm() + "b-key.pem"});
        // The fingerprint of the first certificate is written as the trusted one, while this
        // router presents the second. The password is filed again because the key contains this
        // router's port.
        Einstellungen(router, true, false, FingerabdruckNormal(a));
        Ablage.Eintraege[Schluessel(router)] = QString::fromLatin1(fixture::RouterKennwort);
        TForm1 fenster(Umgebung());
        Waehlen(fenster);
        QTRY_COMPARE(Dialoge.Meldungen.size(), 1u);
        QVERIFY(Dialoge.Meldungen[0].Text.contains(QStringLiteral("anderes Zertifikat")));
        QVERIFY(Dialoge.Meldungen[0].Text.contains(QString::fromStdString(b)));
        // Looked at after the refusal message has appeared: the number must not have been dialed.
        QVERIFY(!QString::fromStdString(router.Protokoll()).contains(QStringLiteral("dial ")));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(RouterDialTest)
#include "router_dial_test.moc"
