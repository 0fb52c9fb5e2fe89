// The main window's two commands that open the settings dialog: enabled with their tool
// buttons, the tab each shows first, and what each does after OK.
#include "fixtures/data_fixture.hpp"
#include "fixtures/main_window_fixture.hpp"
#include "settings/gui/settings_dialog.hpp"

#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace brisomat;

class SettingsCommandsTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    SettingsCommandsTest() : TFensterFixture(TZeitpunkt{2026, 12, 14, 10, 0, 0}) {} // a Monday

private:
    // Clicks the tool button with that hint and hands the modal dialog it opened to `tun`,
    // which closes it.
    static void Knopf(TForm1& fenster, const char* hinweis,
                      const std::function<void(TTelcoPoolDialog&)>& tun) {
        auto* aktion = fixture::Element<QToolBar>(fenster, "tbMain")->findChild<QAction*>(QStringLiteral("tbtn") + hinweis);
        QVERIFY(aktion && aktion->isEnabled());
        bool gezeigt = false;
        QTimer::singleShot(0, &fenster, [&] {
            auto* dialog = qobject_cast<TTelcoPoolDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            gezeigt = true;
            tun(*dialog);
        });
        QTest::mouseClick(fixture::Element<QToolBar>(fenster, "tbMain")->widgetForAction(aktion), Qt::LeftButton);
        QVERIFY(gezeigt);
    }

    static int Seite(TTelcoPoolDialog& dialog) {
        return dialog.findChild<QTabWidget*>(QStringLiteral("pcSeiten"))->currentIndex();
    }

    template <typename T> static T* Element(TTelcoPoolDialog& dialog, const char* name) {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }

    static void Ankreuzen(QAbstractButton* knopf) {
        QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
    }

    static void Schliessen(TTelcoPoolDialog& dialog, const char* knopf) {
        QTest::mouseClick(Element<QPushButton>(dialog, knopf), Qt::LeftButton);
    }

    static QStringList Namen(const TForm1& fenster) {
        QStringList namen;
        for (int r = 1; r < fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->rowCount(); ++r)
            if (auto* item = fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->item(r, 0); item && !item->text().isEmpty())
                namen << item->text();
        return namen;
    }

private slots:
    void init() {
        QVERIFY(Vorbereiten(fixture::DatenDatei(fixture::KleinerDatensatz()),
                            "[Option]\r\nFestnetz=11\r\nInternet=11\r\n"
                            "[Voreinstellungen]\r\nTarifbereich=3\r\n"));
    }

    void eachCommandShowsItsTab() {
        TForm1 fenster(Umgebung());
        fenster.show();
        QVERIFY(fixture::Element<QAction>(fenster, "mmiAuswhlen")->isEnabled());
        QVERIFY(fixture::Element<QAction>(fenster, "mmiEinstellungen")->isEnabled());
        int seite = -1;
        const auto merken = [&](TTelcoPoolDialog& d) {
            seite = Seite(d);
            Schliessen(d, "btnAbbrechen");
        };
        Knopf(fenster, "Anbieterauswahl", merken);
        QCOMPARE(seite, int(TTelcoPoolDialog::SeiteFestnetz));
        Knopf(fenster, "Einstellungen", merken);
        QCOMPARE(seite, int(TTelcoPoolDialog::SeiteOptionen));
        fixture::Element<QComboBox>(fenster, "cbxTarif")->setFocus();
        QTest::keyClick(fixture::Element<QComboBox>(fenster, "cbxTarif"), Qt::Key_End); // "Internetanbieter"
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), fenster.Zustand().LetzteZone);
        Knopf(fenster, "Anbieterauswahl", merken);
        QCOMPARE(seite, int(TTelcoPoolDialog::SeiteInternet));
        fenster.close();
    }

    // The new choice is written back when the dialog is gone: the table computed at once
    // still has the old one, the next tick the new.
    void providerSelectionAppliesFromTheNextTick() {
        TForm1 fenster(Umgebung());
        fixture::Element<QTimer>(fenster, "SekTimer")->stop();
        fenster.SekTimerTimer();
        const QStringList vorher = Namen(fenster);
        QVERIFY(vorher.contains("Alpha"));
        Knopf(fenster, "Anbieterauswahl", [](TTelcoPoolDialog& d) {
            QListWidget* liste = Element<QListWidget>(d, "LBCallbycall");
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(liste->item(0)).center());
            Schliessen(d, "btnOk");
        });
        QVERIFY(!fenster.Daten().Festnetz.IsAktiv(0));
        QCOMPARE(Namen(fenster), vorher);
        QVERIFY(fenster.Parameterwerte().Neuberechnen);
        fenster.SekTimerTimer();
        QVERIFY(!Namen(fenster).contains("Alpha"));
        fenster.close();
    }

    // Taktung and the clock follow the dialog as soon as the command returns, without a tick.
    void settingsApplyAtOnce() {
        TForm1 fenster(Umgebung());
        fixture::Element<QTimer>(fenster, "SekTimer")->stop();
        fenster.SekTimerTimer();
        const QString taktVorher = fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->item(1, 1)->text();
        Knopf(fenster, "Einstellungen", [](TTelcoPoolDialog& d) {
            Ankreuzen(Element<QCheckBox>(d, "CBTaktung"));
            Ankreuzen(Element<QCheckBox>(d, "cbDigitaluhr"));
            Schliessen(d, "btnOk");
        });
        QVERIFY(!fenster.Parameterwerte().Taktung);
        QVERIFY(!fenster.Parameterwerte().Digitaluhr);
        QVERIFY(fixture::Element<brisomat::TTarifTabelle>(fenster, "sgTabelle")->item(1, 1)->text() != taktVorher);
        QVERIFY(fenster.Parameterwerte().NamenAktualisieren);
        const TIniDatei datei(Ini());
        QVERIFY(!datei.ReadBool(Einstellung::Taktung));
        QVERIFY(!datei.ReadBool(Einstellung::Automatisch));
        fenster.close();
    }

    // A path in the settings file is the file system's bytes: a data folder and a modem whose
    // names hold an umlaut (UTF-8) are found, shown decoded, and written back unchanged
    // after the dialog's OK and the close.
    void pfadeBleibenBytes() {
        const std::string ordner = Programm() + "Tarife-J\xC3\xBCrgen/";
        const std::string modem = "/dev/ttyJ\xC3\xBCrgen";
        QVERIFY(QDir().mkpath(QString::fromUtf8(ordner.c_str())));
        QVERIFY(DateiErsetzen(ordner + "Anbieter.dat",
                              fixture::DatenDatei(fixture::KleinerDatensatz())));
        std::remove((Programm() + "Anbieter.dat").c_str()); // found in that folder or not at all
        QVERIFY(DateiErsetzen(Ini(), "[Verzeichnisse]\r\nDaten=" + ordner + "\r\n[LCR]\r\nModem=" +
                                         modem + "\r\n"));
        for (int start = 0; start < 2; ++start) {
            TForm1 fenster({Programm(), Ini(), &Uhr, &Dialoge});
            QVERIFY(!fenster.Zustand().KeineDaten);
            Knopf(fenster, "Einstellungen", [&](TTelcoPoolDialog& d) {
                QCOMPARE(Element<QLineEdit>(d, "ed_VerzeichnisDaten")->text(),
                         QString::fromUtf8(ordner.c_str()));
                QCOMPARE(Element<QLineEdit>(d, "EDModem")->text(), QString::fromUtf8(modem.c_str()));
                Schliessen(d, "btnOk");
            });
            fenster.close();
            const TIniDatei datei(Ini());
            QCOMPARE(datei.ReadString(Einstellung::Daten), ordner);
            QCOMPARE(datei.ReadString(Einstellung::Modem), modem);
        }
    }
};

QTEST_MAIN(SettingsCommandsTest)
#include "settings_commands_test.moc"
