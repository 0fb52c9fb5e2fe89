// The window "Kostenverlauf" on the sample data: opened from the rate table's popup menu
// with a right-click and from the menu, the providers ticked, the pointer read-out, the
// interval list, the limit of eight providers, and saving through the dialog seam.
#include "build_paths.hpp"
#include "app/gui/main_window.hpp"
#include "curves/gui/cost_curve_window.hpp"
#include "data/convert.hpp"
#include "data/files.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/scripted_dialogs.hpp"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace brisomat;
using fixture::Element;

// Drives the cost curve window through a real main window, as a user would with mouse and menu.
// Before each test init writes the data file and the settings into the temporary folder, and
// Starten then builds the main window on them, so the order matters. Fenster fetches the curve
// window that the main window has opened, and the tests compare its widgets with the rate table or
// with the files saved. The fixed clock and the scripted dialogs are shared by the tests, and init
// empties the dialogs' state each time.
class CostCurveWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 10, 30, 0}}; // a Wednesday
    fixture::TSkriptDialoge Dialoge;

    // Ends in a slash because file names are appended to it directly.
    std::string Programm() const { return Ordner.path().toStdString() + "/"; }

    // Returns null if the window is not exposed in time, so callers check the result; QVERIFY
    // returns without a value and cannot be used in this function.
    std::unique_ptr<TForm1> Starten() {
        auto f = std::make_unique<TForm1>(
            TProgrammUmgebung{Programm(), Programm() + "Kalvino.ini", &Uhr, &Dialoge});
        // With the timer stopped, the window ticks only through the explicit call below, not at
        // some moment during a test.
        Element<QTimer>(*f, "SekTimer")->stop();
        f->SekTimerTimer();
        f->resize(689, 900);
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            return nullptr;
        return f;
    }

    // Gives null for no window and also for more than one, so the callers' check catches a window
    // opened twice.
    static TfrmKostenverlauf* Fenster(const TForm1& f) {
        const auto fenster = f.findChildren<TfrmKostenverlauf*>();
        return fenster.size() == 1 ? fenster.front() : nullptr;
    }

    // Right-clicks the grid row and picks "Mit den Günstigsten vergleichen".
    static void Vergleichen(TForm1& f, int zeile) {
        auto* tabelle = Element<TTarifTabelle>(f, "sgTabelle");
        const QPoint punkt(5, tabelle->rowViewportPosition(zeile) + 5);
        QTest::mouseClick(tabelle->viewport(), Qt::RightButton, {}, punkt);
        // QTest::mouseClick delivers only press and release, so the context menu event is built
        // and sent by hand for the same point.
        QContextMenuEvent menue(QContextMenuEvent::Mouse, punkt,
                                tabelle->viewport()->mapToGlobal(punkt));
        QApplication::sendEvent(tabelle->viewport(), &menue);
        auto* pmTabelle = Element<QMenu>(f, "pmTabelle");
        // A failed check leaves only this helper. The entry is then not clicked, and the test
        // stops at its own check for the curve window.
        QVERIFY(pmTabelle->isVisible());
        auto* eintrag = Element<QAction>(f, "pmiVergleichen");
        QCOMPARE(eintrag->text(), QStringLiteral("Mit den Günstigsten vergleichen"));
        QTest::mouseClick(pmTabelle, Qt::LeftButton, {},
                          pmTabelle->actionGeometry(eintrag).center());
    }

    // Moves the pointer over the chart, a share of its width from the left, as the window
    // system reports it.
    static void Zeigen(QWidget* diagramm, double anteil) {
        const QPoint punkt(static_cast<int>(diagramm->width() * anteil), diagramm->height() / 2);
        // Sent to the native window, in that window's coordinates, so Qt itself finds the widget
        // under the pointer. The window must already be shown, or it has no handle.
        QTest::mouseMove(diagramm->window()->windowHandle(),
                         diagramm->mapTo(diagramm->window(), punkt));
    }

    // Takes the first four table rows as the cheapest and adds the clicked row's provider. A set,
    // because a provider may occur twice: row 6 gives five entries at most, fewer if its provider
    // is already among the four.
    static std::set<int> Erwartet(const TForm1& f, int zeile) {
        const auto& zeilen = Element<TTarifTabelle>(f, "sgTabelle")->Zeilen();
        std::set<int> anbieter{zeilen.at(static_cast<std::size_t>(zeile)).Anbieter};
        for (std::size_t r = 0; r < 4; ++r)
            anbieter.insert(zeilen.at(r).Anbieter);
        return anbieter;
    }

private slots:
    void init() {
        QVERIFY(Ordner.isValid());
        const auto muster = DateiLesen(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat");
        QVERIFY(muster.has_value());
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat", *muster));
        // Tarifbereich=3 returns in the first test as the expected index of cbxTarif.
        QVERIFY(DateiErsetzen(Programm() + "Kalvino.ini",
                              "[Option]\r\nFestnetz=1111111111111111111111111111111\r\n"
                              "Internet=11111111\r\n[Voreinstellungen]\r\nTarifbereich=3\r\n"));
        Dialoge = {};
    }

    void popupMenuOpensTheRowsProviderWithTheFourCheapest() {
        auto f = Starten();
        QVERIFY(f);
        // Row index 6 needs at least seven rows.
        QVERIFY(Element<TTarifTabelle>(*f, "sgTabelle")->Zeilen().size() > 6);
        Vergleichen(*f, 6);
        TfrmKostenverlauf* k = Fenster(*f);
        QVERIFY(k);
        QVERIFY(QTest::qWaitForWindowExposed(k));
        QCOMPARE(k->windowTitle(), QStringLiteral("Kostenverlauf"));
        const std::vector<int> gewaehlt = k->Ausgewaehlt();
        // Compared as sets, so the order of the selection does not matter.
        QCOMPARE(std::set<int>(gewaehlt.begin(), gewaehlt.end()), Erwartet(*f, 6));
        QCOMPARE(Element<QComboBox>(*k, "cbxTarif")->currentIndex(), 3);
        // Real time: the call starts now.
        QCOMPARE(Element<QLineEdit>(*k, "edtBeginn")->text(), QStringLiteral("10:30:00"));

        // The intervals as text, from the first second on.
        const QString bereiche = Element<QLabel>(*k, "lblBereiche")->text();
        QVERIFY2(bereiche.startsWith(QStringLiteral("0:01–")), qPrintable(bereiche));

        // The pointer over the chart reads each cost and the cheapest there.
        auto* dgDauer = Element<TDiagrammAnsicht>(*k, "dgDauer");
        auto* ablesung = Element<QLabel>(*k, "lblAblesung");
        Zeigen(dgDauer, 0.25);
        // The move arrives through the event loop, so the label is polled rather than read once.
        QTRY_VERIFY(ablesung->text().contains(QStringLiteral("günstigst: ")));
        const QString frueh = ablesung->text();
        QVERIFY2(frueh.contains(QStringLiteral(" min:")) && frueh.contains(QStringLiteral(" €;")),
                 qPrintable(frueh));
        Zeigen(dgDauer, 0.5);
        QTRY_VERIFY(ablesung->text() != frueh);

        // By start time: the list follows the tab, in hours.
        QTabBar* leiste = Element<QTabWidget>(*k, "tabAnsicht")->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
        QVERIFY2(Element<QLabel>(*k, "lblBereiche")->text().startsWith(QStringLiteral("0:00–")),
                 qPrintable(Element<QLabel>(*k, "lblBereiche")->text()));
        auto* dgUhrzeit = Element<TDiagrammAnsicht>(*k, "dgUhrzeit");
        Zeigen(dgUhrzeit, 0.33);
        QTRY_VERIFY(ablesung->text().contains(QStringLiteral("günstigst: ")));
        // " min:" belongs to the reading by duration, so its absence shows that the label now
        // reads start times.
        QVERIFY(!ablesung->text().contains(QStringLiteral(" min:")));
    }

    void atMostEightProviders() {
        auto f = Starten();
        QVERIFY(f);
        f->findChild<QAction*>(QStringLiteral("mmiKostenverlauf"))->trigger();
        TfrmKostenverlauf* k = Fenster(*f);
        QVERIFY(k);
        QCOMPARE(k->Ausgewaehlt().size(), std::size_t{4});
        auto* liste = Element<QListWidget>(*k, "lstAnbieter");
        // With ten entries and four ticked at the start, the loop tries six more: four fit under
        // the limit and at least two must be refused.
        QVERIFY(liste->count() > 9);
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setCheckState(Qt::Checked);
        QCOMPARE(k->Ausgewaehlt().size(), std::size_t{8});
        QVERIFY(Element<QLabel>(*k, "lblHinweis")->text().contains(QStringLiteral("höchstens 8")));
        // The chart must hold the limit too, with one series for each provider selected.
        QCOMPARE(Element<TDiagrammAnsicht>(*k, "dgDauer")->Diagramm().Reihen.size(),
                 std::size_t{8});
    }

    void savesTheChartThroughTheChooser() {
        auto f = Starten();
        QVERIFY(f);
        f->findChild<QAction*>(QStringLiteral("mmiKostenverlauf"))->trigger();
        TfrmKostenverlauf* k = Fenster(*f);
        QVERIFY(k);
        const QString svg = Ordner.filePath(QStringLiteral("verlauf.svg"));
        const QString ohneEndung = Ordner.filePath(QStringLiteral("verlauf"));
        const QString fehlt = Ordner.filePath(QStringLiteral("fehlt/verlauf.png"));
        // One answer for each of the three clicks, in this order: a full name, a name that gets
        // ".svg" appended, and a path in a folder that does not exist.
        Dialoge.Wahlen = {svg, ohneEndung, fehlt};
        auto* speichern = Element<QPushButton>(*k, "btnSpeichern");
        QCOMPARE(speichern->text(), QStringLiteral("Speichern unter…"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(speichern, Qt::LeftButton);
        const auto inhalt = DateiLesen(svg.toStdString());
        QVERIFY(inhalt && inhalt->rfind("<?xml", 0) == 0);
        // The search text stops before the umlaut, so the match does not depend on how that letter
        // is encoded.
        QVERIFY(inhalt->find("Kosten nach Gespr") != std::string::npos);
        QVERIFY(DateiExistiert(ohneEndung.toStdString() + ".svg"));
        // Only the third save may report anything; the first two must succeed silently.
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t{1});
        QVERIFY(Dialoge.Meldungen[0].Text.startsWith(QStringLiteral("Die Datei \"") + fehlt));
    }
};

QTEST_MAIN(CostCurveWindowTest)
#include "cost_curve_window_test.moc"
