// The main window started against a temporary program folder, a fixed clock and a small
// data file: caption and title, first start without settings, restored selections and window
// size, odd settings files, messages of a computation, the settings file written at closing,
// a damaged phone book and an area-code file without a list.
#include "app/gui/main_window.hpp"
#include "data/files.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/main_window_fixture.hpp"

#include <QtTest>

using namespace brisomat;

using fixture::Element;

class MainWindowTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    MainWindowTest() : TFensterFixture(TZeitpunkt{2026, 12, 13, 9, 5, 7}) {} // a Sunday

private slots:
    void init() { QVERIFY(Vorbereiten(fixture::DatenDatei(fixture::KleinerDatensatz()), "")); }

    void firstStartWithoutSettingsFile() {
        TForm1 fenster(Umgebung());
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Brisomat 1.00.20d"));
        QVERIFY(!fenster.Zustand().KeineDaten);
        QCOMPARE(fenster.Daten().Festnetz.Count(), 2);
        QCOMPARE(Element<QComboBox>(fenster, "cbxTag")->currentIndex(), 1); // Sunday: weekend
        QCOMPARE(fenster.Parameterwerte().Tag, 1);
        QCOMPARE(fenster.Parameterwerte().Stunde, 9);
        QCOMPARE(fenster.Zustand().LetzteMinute, 5);
        QCOMPARE(Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 0);
        QCOMPARE(Element<QComboBox>(fenster, "cbxAusland")->currentIndex(), 0);
        QCOMPARE(Element<QComboBox>(fenster, "cbxAusland")->currentText(),
                 QStringLiteral("Afghanistan"));
        QCOMPARE(Element<TZeitFrame>(fenster, "ZFDauer")->StdED->text(), QStringLiteral("0"));
        QCOMPARE(Element<TZeitFrame>(fenster, "ZFDauer")->MinED->text(), QStringLiteral("10"));
        QCOMPARE(Element<TZeitFrame>(fenster, "ZFDauer")->SekED->text(), QStringLiteral("1"));
        QCOMPARE(Element<TZeitFrame>(fenster, "ZFUhrzeit")->MinED->text(), QStringLiteral("5"));
        QVERIFY(fenster.Parameterwerte().Digitaluhr);
        QVERIFY(fenster.Parameterwerte().Echtzeit);
        QCOMPARE(fenster.size(), QSize(689, 553));
        QCOMPARE(fenster.Zustand().LetzteZone, 8);
        QVERIFY(!fenster.Daten().Festnetz.IsAktiv(0));
        QCOMPARE(Element<TTarifTabelle>(fenster, "sgTabelle")->horizontalHeaderItem(2)->text(),
                 QStringLiteral("Kosten in €uro"));
        // Nothing selected yet: the status bar says where providers are chosen.
        fenster.SekTimerTimer();
        QCOMPARE(Element<QLabel>(fenster, "stbPanel0")->text(), QString::fromUtf8(AuswahlHinweis));
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Brisomat 1.00.20d"));
        // The zone list opens wide enough for its longest item; the panel keeps its width.
        auto* zonen = Element<QComboBox>(fenster, "cbxTarif");
        QVERIFY(zonen->view()->minimumWidth() >
                zonen->view()->fontMetrics().horizontalAdvance(zonen->itemText(0)));
        fenster.close();
        const TIniDatei geschrieben(Ini());
        QCOMPARE(geschrieben.ReadString(Einstellung::Festnetz), std::string("00"));
        QCOMPARE(geschrieben.ReadString(Einstellung::Internet), std::string("00"));
        QCOMPARE(geschrieben.ReadString("Voreinstellungen", "FensterWidth", "fehlt"),
                 std::string("fehlt"));
    }

    void settingsRestoredAndSaved() {
        QVERIFY(DateiErsetzen(Ini(),
                              "[Option]\r\nFestnetz=01\r\nInternet=1\r\n"
                              "[Voreinstellungen]\r\nDauerStd=1\r\nDauerMin=2\r\nDauerSek=3\r\n"
                              "Tarifbereich=3\r\nAusland=1\r\nFensterWidth=800\r\n"
                              "FensterHeight=600\r\n[Diverses]\r\nFenstergr\xF6\xDF"
                              "e=1\r\n"
                              "Farbig=0\r\n; bleibt\r\n"));
        {
            TForm1 fenster(Umgebung());
            QVERIFY(!fenster.Daten().Festnetz.IsAktiv(0));
            QVERIFY(fenster.Daten().Festnetz.IsAktiv(1));
            QVERIFY(fenster.Daten().Internet.IsAktiv(0));
            QVERIFY(!fenster.Daten().Internet.IsAktiv(1));
            QCOMPARE(Element<TZeitFrame>(fenster, "ZFDauer")->StdED->text(), QStringLiteral("1"));
            QCOMPARE(Element<TZeitFrame>(fenster, "ZFDauer")->SekED->text(), QStringLiteral("3"));
            QCOMPARE(Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 3);
            QCOMPARE(Element<QComboBox>(fenster, "cbxAusland")->currentText(),
                     QStringLiteral("Österreich"));
            QVERIFY(!fenster.Parameterwerte().Farbig);
            QCOMPARE(fenster.frameGeometry().size(), QSize(800, 600));
            fenster.Daten().Festnetz.SetAktiv(0, true);
            fenster.resize(720, 540);
            fenster.close();
        }
        const TIniDatei geschrieben(Ini());
        QCOMPARE(geschrieben.ReadString(Einstellung::Festnetz), std::string("11"));
        QCOMPARE(geschrieben.ReadString(Einstellung::Internet), std::string("10"));
        QCOMPARE(geschrieben.ReadInteger(Einstellung::FensterWidth), 720);
        QCOMPARE(geschrieben.ReadInteger(Einstellung::FensterHeight), 540);
        QVERIFY(DateiLesen(Ini())->find("; bleibt") != std::string::npos);
    }

    // A list that did not load leaves its stored selections alone; a list that loaded writes.
    void missingOrDamagedDataKeepTheSelections() {
        const std::string vorher = "[Option]\r\nFestnetz=0110111\r\nInternet=101\r\n";
        for (const std::string& daten : {std::string(), std::string("\x01\x02kaputt")}) {
            QVERIFY(DateiErsetzen(Ini(), vorher));
            std::remove((Programm() + "Anbieter.dat").c_str());
            if (!daten.empty())
                QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat", daten));
            {
                TForm1 fenster(Umgebung());
                QVERIFY(fenster.Zustand().KeineDaten);
                QCOMPARE(Element<QComboBox>(fenster, "cbxAusland")->count(), 0);
                fenster.close();
            }
            const TIniDatei geschrieben(Ini());
            QCOMPARE(geschrieben.ReadString(Einstellung::Festnetz), std::string("0110111"));
            QCOMPARE(geschrieben.ReadString(Einstellung::Internet), std::string("101"));
        }
    }

    // A settings file that cannot be written is reported once at closing, and only to a user
    // who closed the window; a close by signal leaves the report to standard error.
    void saveFailureReportedOnce() {
        QVERIFY(QDir().mkpath(QString::fromStdString(Ini()))); // a folder stands in its place
        for (const bool vomBenutzer : {true, false}) {
            Dialoge = {};
            {
                TForm1 fenster(Umgebung());
                fenster.Daten().Festnetz.SetAktiv(0, true); // something to save
                if (vomBenutzer)
                    fenster.close();
                else
                    fenster.SchliessenOhneRueckfrage();
            }
            QCOMPARE(Dialoge.Meldungen.size(), std::size_t(vomBenutzer ? 1 : 0));
            if (vomBenutzer) {
                QCOMPARE(Dialoge.Meldungen[0].Art, QMessageBox::Critical);
                QVERIFY(Dialoge.Meldungen[0].Text.contains(QStringLiteral("gespeichert werden")));
            }
        }
        QVERIFY(QDir(QString::fromStdString(Ini())).removeRecursively());
    }

    // A phone book whose second record lost a line is read-only, named in the status bar,
    // and a start and a close leave it byte for byte.
    void damagedPhoneBookStaysAsItIs() {
        const std::string buch = Programm() + "Kalvino.dat";
        const std::string inhalt =
            "Hans\r\nMeier\r\n0561\r\n123\r\n#\r\nEva\r\nAbel\r\n0761\r\n#\r\n"
            "Otto\r\nBerg\r\n030\r\n999\r\n#\r\nJana\r\nKurz\r\n040\r\n555\r\n#\r\n";
        QVERIFY(DateiErsetzen(buch, inhalt));
        {
            TForm1 fenster(Umgebung());
            fenster.show();
            QVERIFY(Element<QLabel>(fenster, "stbPanel0")
                        ->text()
                        .startsWith(QStringLiteral("Das Telefonbuch \"%1\" besteht nicht aus ganzen "
                                                   "Einträgen.")
                                        .arg(QString::fromStdString(buch))));
            QVERIFY(fenster.Telefonbuch().Schreibgeschuetzt());
            fenster.close();
        }
        QCOMPARE(DateiLesen(buch), std::optional<std::string>(inhalt));
        std::remove(buch.c_str());
    }

    // An area-code file that is found but gives no list (here: never scrambled) is named in
    // the status bar instead of making every call long distance without a word.
    void areaCodeFileWithoutListIsReported() {
        const std::string datei = Programm() + "Vorwahl.dat";
        QVERIFY(DateiErsetzen(datei, "1\r\n0561\r\n"));
        // The current folder is searched first; the build folder holds the sample list.
        const QString vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Ordner.path()));
        {
            TForm1 fenster(Umgebung());
            QVERIFY(!fenster.Zustand().VorwahllisteGeladen);
            QCOMPARE(Element<QLabel>(fenster, "stbPanel0")->text(),
                     QStringLiteral("Die Vorwahldatei \"Vorwahl.dat\" enthält keine Vorwahlliste."));
            fenster.close();
        }
        QVERIFY(QDir::setCurrent(vorher));
        std::remove(datei.c_str());
    }

    // A size from the settings file that no screen has is kept on the screen.
    void hugeWindowSizeStaysOnTheScreen() {
        QVERIFY(DateiErsetzen(Ini(), "[Voreinstellungen]\r\nFensterWidth=100000\r\n"
                                     "FensterHeight=100000\r\n[Diverses]\r\nFenstergr\xF6\xDF"
                                     "e=1\r\n"));
        TForm1 fenster(Umgebung());
        const QSize flaeche = fenster.screen()->availableGeometry().size();
        QVERIFY(fenster.width() <= flaeche.width());
        QVERIFY(fenster.height() <= flaeche.height());
        fenster.show();
        for (int tick = 0; tick < 6; ++tick)
            fenster.SekTimerTimer();
        QVERIFY(fenster.frameGeometry().width() <= flaeche.width());
        QVERIFY(fenster.frameGeometry().height() <= flaeche.height());
        fenster.close();
    }

    // A stored country the list does not have selects the first one; pricing goes on
    // without a message.
    void staleCountryIndexTakesTheFirstCountry() {
        QVERIFY(DateiErsetzen(Ini(), "[Option]\r\nFestnetz=11\r\n"
                                     "[Voreinstellungen]\r\nAusland=999\r\n"));
        TForm1 fenster(Umgebung());
        auto* land = Element<QComboBox>(fenster, "cbxAusland");
        QCOMPARE(land->currentIndex(), 0);
        QTest::mouseClick(Element<QCheckBox>(fenster, "cbAusland"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(land->currentIndex(), 0);
        QVERIFY2(Dialoge.Meldungen.empty(), qPrintable(Dialoge.Texte().join(QLatin1Char('|'))));
        QVERIFY(!Element<TTarifTabelle>(fenster, "sgTabelle")->Zeilen().empty());
        fenster.close();
    }

    // Every provider that cannot be priced is named in one box, not one box each.
    void oneMessageForAllFaultyProviders() {
        fixture::TFestnetzBlock a, b;
        a.Band = "0024#x#";
        b.NummerName = "2#Beta";
        b.Band = "0024#y#";
        auto daten = fixture::KleinerDatensatz();
        daten[0].Daten = fixture::StreamText(fixture::Verbinden({a.Zeilen(), b.Zeilen()}));
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat", fixture::DatenDatei(daten)));
        QVERIFY(DateiErsetzen(Ini(), "[Option]\r\nFestnetz=11\r\n"
                                     "[Voreinstellungen]\r\nTarifbereich=3\r\n"));
        TForm1 fenster(Umgebung());
        fenster.SekTimerTimer();
        QCoreApplication::processEvents();
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t{1});
        QVERIFY(Dialoge.Meldungen[0].Text.contains(QStringLiteral("Alpha")));
        QVERIFY(Dialoge.Meldungen[0].Text.contains(QStringLiteral("Beta")));
        fenster.close();
    }

    // A box opened by a computation in the timer's tick leaves the clock running.
    void clockRunsOnWhileAMessageIsOpen() {
        QVERIFY(DateiErsetzen(Ini(), "[Voreinstellungen]\r\nTarifbereich=8\r\n"
                                     "[Diverses]\r\nDigitaluhr=0\r\n"));
        TForm1 fenster(Umgebung());
        auto* uhrzeit = Element<QLabel>(fenster, "stbPanel1");
        QString waehrendDerMeldung;
        Dialoge.BeimZeigen = [&] {
            Uhr.Zeit.Minute += 1;
            QTest::qWait(700);
            waehrendDerMeldung = uhrzeit->text();
        };
        QTRY_COMPARE(Dialoge.Meldungen.size(), std::size_t{1});
        QCOMPARE(Dialoge.Meldungen[0].Text,
                 QStringLiteral("Sie haben keine Internetanbieter ausgewählt!"));
        QCOMPARE(waehrendDerMeldung, QString::fromStdString(Uhr.Jetzt().ZeitTextLang()));
        Dialoge.BeimZeigen = nullptr;
        fenster.close();
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
