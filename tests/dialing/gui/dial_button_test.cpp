// The main window's dial button with a scripted line and tel: lookup: nothing without a
// local number, the call placed with the chosen row's prefix, its reports in the first
// status panel, the dial button held while the line is busy, and the line closed at the end.
#include "dialing/gui/network_prefix_dialog.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/main_window_fixture.hpp"
#include "fixtures/scripted_line.hpp"

#include <QApplication>
#include <QListWidget>
#include <QtTest>

using namespace brisomat;

// Plays a user at the main window with simulated keys and clicks, and checks what reaches the
// scripted line or is handed over as a tel: link. A case writes the ini, builds the window, waits
// for the price table, types a number and queues the answer to the provider dialog before it
// clicks the dial button. That order matters, because the click does not return until the modal
// dialog has closed. The line's reports are then played by hand with Melde, and the window must
// answer them. The line and the dialog counter are members shared by the cases, so init resets
// them.
class DialButtonTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    DialButtonTest() : TFensterFixture(TZeitpunkt{2026, 12, 16, 12, 5, 7}) {} // a Wednesday

private:
    fixture::TSkriptLeitung Leitung;
    fixture::TSkriptTelHandler TelHandler;
    // Goes up only when a queued answer finds the provider dialog open, so 0 proves that the click
    // offered no choice.
    int DialogeGezeigt = 0;

    // Both providers selected, long-distance calls, the outside line "0" dialled first.
    void Einstellungen(bool wahlhilfe) {
        // Must run before the window is built. Wahlhilfe decides the way out: 0 dials over the
        // device named under Modem, 1 hands the number on as a tel: link.
        QVERIFY(DateiErsetzen(Ini(),
                              std::string("[Option]\r\nFestnetz=11\r\n"
                                          "[Voreinstellungen]\r\nTarifbereich=3\r\n"
                                          "[LCR]\r\nVorwahl=0561\r\nAutomatisch=1\r\nPrefix=0\r\n"
                                          "Modem=/dev/ttyFAKE\r\nWahlhilfe=") +
                                  (wahlhilfe ? "1" : "0") + "\r\n"));
    }

    // The window gets plain pointers to both fakes. They are members, so they outlive the windows,
    // which are locals of the cases.
    TProgrammUmgebung MitLeitung() { return Umgebung(&Leitung, &TelHandler); }

    // Answers the network-prefix dialog when it shows: the line of `anbieter`, then OK.
    void DialogBeantworten(TForm1& fenster, const std::string& anbieter) {
        // The zero timer fires at the next turn of an event loop, which after a click is the
        // dialog's own. The name is captured by value because this method has returned by then;
        // the window must still exist.
        QTimer::singleShot(0, this, [this, &fenster, anbieter] {
            auto* dialog = qobject_cast<TDlgNetzvorwahl*>(QApplication::activeModalWidget());
            // With no dialog open the answer ends here, uncounted.
            if (!dialog)
                return;
            ++DialogeGezeigt;
            auto* liste = dialog->findChild<QListWidget*>(QStringLiteral("lbNetzvorwahlen"));
            // Relies on list item i standing for table row i: the name is looked up in the table
            // and the click goes to the item with the same index.
            for (int i = 0; i < static_cast<int>(fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->Zeilen().size()); ++i) {
                if (fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->Zeilen()[static_cast<std::size_t>(i)].Name == anbieter)
                    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                      liste->visualItemRect(liste->item(i)).center());
            }
            // Closes the dialog, which lets the waiting click on the dial button return.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")),
                              Qt::LeftButton);
        });
    }

    void Nummer(TForm1& fenster, const char* vorwahl, const char* durchwahl) {
        fixture::Element<QLineEdit>(fenster, "edVorwahl")->clear();
        fixture::Element<QLineEdit>(fenster, "edDurchwahl")->clear();
        QTest::keyClicks(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QString::fromLatin1(vorwahl));
        QTest::keyClicks(fixture::Element<QLineEdit>(fenster, "edDurchwahl"), QString::fromLatin1(durchwahl));
    }

private slots:
    void init() {
        QVERIFY(Vorbereiten(fixture::DatenDatei(fixture::KleinerDatensatz()), ""));
        // Qt Test runs the cases on one object, so without this a number dialled in one case would
        // still be there in the next, which may expect none.
        Leitung.Gewaehlt.clear();
        Leitung.Geraete.clear();
        Leitung.Aufgelegt = Leitung.Geschlossen = 0;
        DialogeGezeigt = 0;
    }

    void callOverTheLine() {
        Einstellungen(false);
        TForm1 fenster(MitLeitung());
        // The rows arrive only once the event loop runs; two rows stand for the two selected
        // providers.
        QTRY_VERIFY(fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->Zeilen().size() == 2);
        auto* knopf = fenster.findChild<QPushButton*>(QStringLiteral("sbtnWaehlen"));
        QVERIFY(knopf->isEnabled());

        // Without a local number the button does nothing, not even the choice.
        Nummer(fenster, "030", "");
        // Queued although no dialog is expected: if one did open, it would be answered and counted
        // instead of blocking the click for good.
        DialogBeantworten(fenster, "Alpha");
        QTest::mouseClick(knopf, Qt::LeftButton);
        // Lets the queued answer run out here, so that it cannot meet the dialog of the next
        // click.
        QTest::qWait(50);
        QCOMPARE(DialogeGezeigt, 0);

        // The zone follows the dialled area code before the providers are offered.
        auto* zone = fixture::Element<QComboBox>(fenster, "cbxTarif");
        // Moves the zone away from the 3 stored in the ini, so the 3 checked below can only come
        // from the detection.
        QTest::keyClick(zone, Qt::Key_Home);
        QCOMPARE(zone->currentIndex(), 0);
        Nummer(fenster, "030", "123 45 67");
        DialogBeantworten(fenster, "Alpha");
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(DialogeGezeigt, 1);
        QCOMPARE(zone->currentIndex(), 3);
        QCOMPARE(Leitung.Geraete, QStringList{QStringLiteral("/dev/ttyFAKE")});
        QCOMPARE(Leitung.Gewaehlt, std::vector<std::string>{"0010110301234567"});
        QVERIFY(!knopf->isEnabled());

        // From here the test speaks for the line; the panel text is checked straight after each
        // report, without waiting.
        Leitung.Melde(TLeitungsart::Waehlt);
        QCOMPARE(fixture::Element<QLabel>(fenster, "stbPanel0")->text(), QStringLiteral("Wähle Nummer..."));
        Leitung.Melde(TLeitungsart::Verbunden);
        QCOMPARE(fixture::Element<QLabel>(fenster, "stbPanel0")->text(), QStringLiteral("Verbunden: 0010110301234567"));
        // The connection brings one message and one hang-up.
        QCOMPARE(Dialoge.Meldungen.size(), 1u);
        QCOMPARE(Leitung.Aufgelegt, 1);
        // The idle report is what frees the button and closes the line.
        Leitung.Melde(TLeitungsart::Ruhe);
        QVERIFY(knopf->isEnabled());
        QCOMPARE(Leitung.Geschlossen, 1);

        // Closing the window closes the line once more, and the fake counts that call too: 1
        // becomes 2.
        fenster.close();
        QCOMPARE(Leitung.Geschlossen, 2);
    }

    // With no stored country the box's default is the first country (0093); the call goes
    // to the country typed and priced.
    void foreignCallDialsTheTypedCountry() {
        Einstellungen(false);
        TForm1 fenster(MitLeitung());
        QTRY_VERIFY(!fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->Zeilen().empty());
        fenster.show(); // Return reaches the window's shortcut only when it is active
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        Nummer(fenster, "0043", "5551234");
        // Return runs the detection, which moves the country box from its default to Österreich
        // before anything is dialled.
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxAusland")->currentText(), QStringLiteral("Österreich"));
        DialogBeantworten(fenster, "Alpha");
        QTest::mouseClick(fixture::Element<QPushButton>(fenster, "sbtnWaehlen"), Qt::LeftButton);
        QCOMPARE(DialogeGezeigt, 1);
        // The literal is split after outside line and prefix: 0 and 01011, then 0043 and 5551234.
        // With the default country it would hold 0093.
        QCOMPARE(Leitung.Gewaehlt, std::vector<std::string>{"001011""00435551234"});
    }

    void withoutAreaCodeLocalZoneAndHint() {
        Einstellungen(false);
        TForm1 fenster(MitLeitung());
        QTRY_VERIFY(!fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->Zeilen().empty());
        // This 3 is the stored Tarifbereich; the empty area code must turn it into 0 below.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 3);
        Nummer(fenster, "", "1234567");
        DialogBeantworten(fenster, "Alpha");
        QTest::mouseClick(fixture::Element<QPushButton>(fenster, "sbtnWaehlen"), Qt::LeftButton);
        QCOMPARE(DialogeGezeigt, 1);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 0);
        QCOMPARE(Dialoge.Meldungen.size(), 1u);
        QCOMPARE(Dialoge.Meldungen[0].Titel, QStringLiteral("Hinweis"));
        // The dialog was shown and answered, yet the run ends with the hint and no number goes to
        // the line.
        QVERIFY(Leitung.Gewaehlt.empty());
    }

    void callThroughTheDialer() {
        Einstellungen(true);
        TForm1 fenster(MitLeitung());
        QTRY_VERIFY(fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->Zeilen().size() == 2);
        Nummer(fenster, "030", "1234567");
        DialogBeantworten(fenster, "Deutsche Telekom");
        QTest::mouseClick(fixture::Element<QPushButton>(fenster, "sbtnWaehlen"), Qt::LeftButton);
        QCOMPARE(Dialoge.Urls.size(), 1u);
        QCOMPARE(Dialoge.Urls[0].toString(), QStringLiteral("tel:00301234567"));
        // No device was opened, so no report will come to free the button and it has to stay
        // enabled.
        QVERIFY(Leitung.Geraete.isEmpty());
        QVERIFY(fixture::Element<QPushButton>(fenster, "sbtnWaehlen")->isEnabled());
    }
};

QTEST_MAIN(DialButtonTest)
#include "dial_button_test.moc"
