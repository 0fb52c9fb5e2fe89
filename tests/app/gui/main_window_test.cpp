// The main window started against a temporary program folder, a fixed clock and a small
// data file: caption, first start without settings, restored selections and window size,
// and the settings file written at closing.
#include "app/gui/main_window.hpp"
#include "data/files.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/scripted_dialogs.hpp"

#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

namespace {

template <class T> T* Element(const QObject& fenster, const char* name) {
    T* element = fenster.findChild<T*>(QString::fromLatin1(name));
    if (!element)
        qFatal("no %s", name);
    return element;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 13, 9, 5, 7}}; // a Sunday

    std::string Programm() const { return Ordner.path().toStdString() + "/"; }
    std::string Ini() const { return Programm() + "Kalvino.ini"; }
    mutable fixture::TSkriptDialoge Dialoge;

    TProgrammUmgebung Umgebung() const { return {Programm(), Ini(), &Uhr, &Dialoge}; }

private slots:
    void init() {
        QVERIFY(Ordner.isValid());
        std::remove(Ini().c_str());
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat",
                              fixture::DatenDatei(fixture::KleinerDatensatz())));
    }

    void ersterStartOhneEinstellungsdatei() {
        TForm1 fenster(Umgebung());
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Brisomat 1.00.20d"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Brisomat 1.00.20d"));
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
        fenster.close();
        const TIniDatei geschrieben(Ini());
        QCOMPARE(geschrieben.ReadString(Einstellung::Festnetz), std::string("00"));
        QCOMPARE(geschrieben.ReadString(Einstellung::Internet), std::string("00"));
        QCOMPARE(geschrieben.ReadString("Voreinstellungen", "FensterWidth", "fehlt"),
                 std::string("fehlt"));
    }

    void einstellungenWiederherstellenUndSpeichern() {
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

    void fehlendeDatenSetzenKeineDaten() {
        std::remove((Programm() + "Anbieter.dat").c_str());
        TForm1 fenster(Umgebung());
        QVERIFY(fenster.Zustand().KeineDaten);
        QCOMPARE(Element<QComboBox>(fenster, "cbxAusland")->count(), 0);
        fenster.close();
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
