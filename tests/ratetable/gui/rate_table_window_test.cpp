// The main window's rate table on the sample data with a clock the test moves: the timer
// across an hour and across midnight into a holiday, real-time mode ended by hand, the
// painted colours, header sorting, and the table's popup menu.
#include "fixtures/main_window_fixture.hpp"

#include <QHeaderView>
#include <QtTest>

using namespace brisomat;

namespace {

using fixture::Element;

TTarifTabelle* Tabelle(const TForm1& f) {
    return Element<TTarifTabelle>(f, "sgTabelle");
}

double Kosten(const TForm1& f, int zeile) {
    return QString::fromStdString(
               Tabelle(f)->Zeilen().at(static_cast<std::size_t>(zeile)).Kosten.str())
        .toDouble();
}

// Opens the table's popup menu with the mouse at a point and clicks one of its entries.
void MenuepunktKlicken(const TForm1& f, QWidget* unterDerMaus, QPoint punkt, const char* eintrag) {
    QContextMenuEvent menue(QContextMenuEvent::Mouse, punkt, unterDerMaus->mapToGlobal(punkt));
    // sendEvent returns only when the handler is done, so the menu has to open without waiting for
    // a choice; otherwise the click below would never be reached.
    QApplication::sendEvent(unterDerMaus, &menue);
    auto* pmTabelle = Element<QMenu>(f, "pmTabelle");
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but the calling
    // function goes on.
    QVERIFY(pmTabelle->isVisible());
    // Clicks the middle of the entry's rectangle instead of triggering the action, so the way
    // through the visible menu is tested too.
    QTest::mouseClick(pmTabelle, Qt::LeftButton, {},
                      pmTabelle->actionGeometry(Element<QAction>(f, eintrag)).center());
}

// The point is in viewport coordinates, five pixels inside the row's first cell, so it does not
// fall on a grid line.
QPoint InZeile(const TTarifTabelle* tabelle, int zeile) {
    return {5, tabelle->rowViewportPosition(zeile) + 5};
}

} // namespace

// Qt Test runs the private slots as tests, with init() before each of them. QObject has to stay
// the first base class, as moc requires.
class RateTableWindowTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    RateTableWindowTest() : TFensterFixture(Mittwoch) {}

private:
    // One second before a full hour, so a single tick is enough to reach the next one. Being
    // static and constexpr, it can be handed to the base class before this object is built.
    static constexpr TZeitpunkt Mittwoch{2026, 12, 16, 10, 59, 59};
    // Ends with the open section [Diverses], so that EinstellungenSchreiben can add lines to that
    // section simply by appending them.
    static constexpr const char* Auswahl =
        "[Option]\r\nFestnetz=1111111111111111111111111111111\r\nInternet=11111111\r\n"
        "[Voreinstellungen]\r\nTarifbereich=3\r\n[Diverses]\r\n";

    // Replaces the settings that init() prepared, so it has to be called before Starten().
    void EinstellungenSchreiben(const std::string& diverses) {
        QVERIFY(DateiErsetzen(Ini(), Auswahl + diverses));
    }

private slots:
    // Also runs before each data row. The clock must be set back because the tests move it.
    void init() {
        QVERIFY(Vorbereiten(fixture::MusterAnbieterDatei(), Auswahl));
        Uhr.Zeit = Mittwoch;
    }

    void firstTickComputesTheTableCheapestFirst() {
        auto f = Starten();
        // The index in the hour list is the hour itself, here 10. In the day list 0 stands for a
        // working day and 1 for weekend prices.
        QCOMPARE(Element<QComboBox>(*f, "cbxUhrzeit")->currentIndex(), 10);
        QCOMPARE(Element<QComboBox>(*f, "cbxTag")->currentIndex(), 0);
        const auto& zeilen = Tabelle(*f)->Zeilen();
        QVERIFY(zeilen.size() > 20);
        QCOMPARE(Tabelle(*f)->rowCount(), static_cast<int>(zeilen.size()));
        QCOMPARE(f->Zustand().Zeilenzahl, static_cast<int>(zeilen.size()));
        // Neighbours may cost the same, so the order is checked with <= and not with <.
        for (std::size_t i = 1; i < zeilen.size(); ++i)
            QVERIFY(Kosten(*f, static_cast<int>(i) - 1) <= Kosten(*f, static_cast<int>(i)));
        QCOMPARE(Element<QComboBox>(*f, "cbxTarif")->itemText(4), QStringLiteral("T-Mobile"));
        // The task bar shows the cheapest prefix and cost before the caption.
        QVERIFY(f->windowTitle().contains(QStringLiteral(" --- € ")));
        QVERIFY(f->windowTitle().endsWith(QStringLiteral(" - Brisomat 1.00.20d")));
        // The cheapest prefix belongs in the window's title only; the application's own name must
        // stay free of it.
        QVERIFY(!QGuiApplication::applicationDisplayName().contains(QStringLiteral("---")));
        QVERIFY(Dialoge.Meldungen.empty());
        QCOMPARE(Element<TDigitaluhr>(*f, "pnlDigitaluhr")->Glyphen(),
                 (std::array<int, 6>{1, 0, 5, 9, 5, 9}));
    }

    void tickAcrossTheHourAndMidnightIntoAHoliday() {
        auto f = Starten();
        auto* stunde = Element<QComboBox>(*f, "cbxUhrzeit");
        auto* tag = Element<QComboBox>(*f, "cbxTag");
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 11, 0, 0};
        // The timer's handler is called directly after the clock is moved, so no test has to wait
        // for real seconds to pass.
        f->SekTimerTimer();
        QCOMPARE(stunde->currentIndex(), 11);
        QCOMPARE(f->Zustand().LetzteMinute, 0);

        Uhr.Zeit = TZeitpunkt{2026, 12, 24, 23, 59, 59}; // Thursday
        f->SekTimerTimer();
        // The 24th still counts as a working day. This is the state from which the next tick must
        // change both lists at once.
        QCOMPARE(tag->currentIndex(), 0);
        Uhr.Zeit = TZeitpunkt{2026, 12, 25, 0, 0, 0}; // Christmas Day, a Friday
        f->SekTimerTimer();
        QCOMPARE(stunde->currentIndex(), 0);
        QCOMPARE(tag->currentIndex(), 1); // holiday: weekend prices
        QCOMPARE(f->Parameterwerte().Tag, 1);
    }

    void hourChosenByHandEndsRealTime() {
        auto f = Starten();
        auto* stunde = Element<QComboBox>(*f, "cbxUhrzeit");
        auto* echtzeit = Element<QCheckBox>(*f, "cbEchtzeit");
        // Five steps up from 10 give 5. Real keys are used because the choice must come from the
        // user: the timer changes the same list without ending real-time mode.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(stunde, Qt::Key_Up);
        QCOMPARE(stunde->currentIndex(), 5);
        QVERIFY(!echtzeit->isChecked());
        QVERIFY(!f->Parameterwerte().Echtzeit);
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 12, 0, 0};
        f->SekTimerTimer();
        // The clock says 12, but the hour chosen by hand must outlast the tick.
        QCOMPARE(stunde->currentIndex(), 5);
        // Checking the box again follows the clock at once.
        QTest::keyClick(echtzeit, Qt::Key_Space);
        QVERIFY(echtzeit->isChecked());
        // No tick lies between the key and this check, so the box itself has to bring the list to
        // 12.
        QCOMPARE(stunde->currentIndex(), 12);
        QVERIFY(f->Parameterwerte().Echtzeit);
    }

    void emptiedDurationAndRealTimeSwitchedOff() {
        auto f = Starten();
        // A copy of the text, because the row it comes from is replaced when the table is computed
        // again.
        const std::string vorher = Tabelle(*f)->Zeilen().at(0).Kosten.str();
        auto* minuten = Element<TZeitFrame>(*f, "ZFDauer")->MinED;
        minuten->clear(); // emptied by the user: "0", and the table follows
        QCOMPARE(minuten->text(), QStringLiteral("0"));
        // Emptying the field only marks the table as out of date; the next tick computes it.
        QVERIFY(f->Parameterwerte().Neuberechnen);
        f->SekTimerTimer();
        // The field reads "0", but the costs are computed with a duration of 1.
        QCOMPARE(f->Parameterwerte().Dauer, 1);
        QVERIFY(Tabelle(*f)->Zeilen().at(0).Kosten != vorher);

        // Unchecking real time stops the hour list from following the clock.
        QTest::keyClick(Element<QCheckBox>(*f, "cbEchtzeit"), Qt::Key_Space);
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 11, 0, 0};
        // The clock has reached 11:00:00, yet the list must stay at 10.
        f->SekTimerTimer();
        QCOMPARE(Element<QComboBox>(*f, "cbxUhrzeit")->currentIndex(), 10);
    }

    // Qt Test pairs this function with the test by the ending _data and runs the test once for
    // each row.
    void clockInToolBarOrStatusBar_data() {
        QTest::addColumn<bool>("digitaluhr");
        QTest::newRow("Digitaluhr") << true;
        QTest::newRow("Zeit als Text") << false;
    }

    void clockInToolBarOrStatusBar() {
        QFETCH(bool, digitaluhr);
        EinstellungenSchreiben(digitaluhr ? "Digitaluhr=1\r\n" : "Digitaluhr=0\r\n");
        auto f = Starten();
        QCOMPARE(Element<QLabel>(*f, "stbPanel1")->text(),
                 digitaluhr ? QString() : QStringLiteral("10:59:59"));
        auto* leiste = Element<QToolBar>(*f, "tbMain");
        auto* uhr = Element<TDigitaluhr>(*f, "pnlDigitaluhr");
        // A tool bar wraps an inserted widget in an action, and that action decides whether the
        // widget is shown. It is asked instead of the widget, whose isVisible() also depends on
        // whether the window is on screen.
        QAction* uhrAktion = nullptr;
        for (QAction* aktion : leiste->actions())
            if (leiste->widgetForAction(aktion) == uhr)
                uhrAktion = aktion;
        // Stops here if the clock is not in the tool bar, before the pointer is used.
        QVERIFY(uhrAktion);
        QCOMPARE(uhrAktion->isVisible(), digitaluhr);
    }

    void coloursInThePaintedGrid() {
        auto f = Starten();
        auto* tabelle = Tabelle(*f);
        f->resize(689, 1000); // every row in sight
        f->show();
        // The pixels can only be read once the window has really been painted.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        tabelle->setFocus();
        tabelle->selectRow(0); // a selected row keeps its colour while the grid has focus
        QVERIFY(tabelle->hasFocus());
        const int breite = tabelle->viewport()->width();
        // The division comes first and drops the remainder, which the last column takes up. With a
        // width of 645, column 0 gets 64 * 4 = 256 and column 2 gets 645 - 448 - 4 = 193.
        QCOMPARE(tabelle->columnWidth(0), breite / 10 * 4);
        QCOMPARE(tabelle->columnWidth(2), breite - breite / 10 * 7 - 4);
        const QImage bild = tabelle->viewport()->grab().toImage();
        const auto farbeInZeile = [&](int zeile) {
            // Right end of the cost column: no text reaches there.
            const int x = tabelle->columnViewportPosition(2) + tabelle->columnWidth(2) - 4;
            return QColor(bild.pixel(x, tabelle->rowViewportPosition(zeile) + 9));
        };
        QCOMPARE(farbeInZeile(0), QColor(0, 255, 0));
        const auto& zeilen = tabelle->Zeilen();
        int telekom = -1;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].Name == TelekomName)
                telekom = static_cast<int>(i);
        // Fails if the name was not found, since the index is then still -1. Above 3, the row
        // before this one is also certain not to be the green first row.
        QVERIFY(telekom > 3);
        QCOMPARE(farbeInZeile(telekom), QColor(255, 0, 255));
        QCOMPARE(farbeInZeile(telekom - 1), QColor(255, 255, 0));
        // If this provider is the dearest, no row follows and there is no red one to check.
        if (telekom + 1 < static_cast<int>(zeilen.size()))
            QCOMPARE(farbeInZeile(telekom + 1), QColor(255, 0, 0));
    }

    void headerClickSortsByTextAndDeselectingActsNextTime() {
        auto f = Starten();
        auto* tabelle = Tabelle(*f);
        // The colour says how cheap a provider is: it moves with the provider.
        QMap<QString, QColor> farbeVorher;
        // The names are the keys, so each must occur only once in the table. Colours are taken
        // from column 2 here and compared with column 1 after sorting, which also shows that both
        // cells of a row share one colour.
        for (int r = 0; r < tabelle->rowCount(); ++r)
            farbeVorher[tabelle->item(r, 0)->text()] = tabelle->item(r, 2)->background().color();
        const QString billigster = tabelle->item(0, 0)->text();
        QHeaderView* kopf = tabelle->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(0) + 5, 5));
        // Makes sure the click had an effect: in the sample data the cheapest provider is not the
        // first by name.
        QVERIFY(tabelle->item(0, 0)->text() != billigster);
        QStringList namen;
        for (int r = 0; r < tabelle->rowCount(); ++r) {
            namen << tabelle->item(r, 0)->text();
            QCOMPARE(tabelle->item(r, 1)->background().color(), farbeVorher[namen.last()]);
        }
        QCOMPARE(farbeVorher[billigster], QColor(0, 255, 0));
        QStringList sortiert = namen;
        // The expected order compares Latin-1 bytes, not the rules of a language: capitals come
        // before small letters, and "Ä" (0xC4) comes after "z" (0x7A).
        std::stable_sort(sortiert.begin(), sortiert.end(), [](const QString& a, const QString& b) {
            return a.toLatin1() < b.toLatin1();
        });
        QCOMPARE(namen, sortiert);

        // The menu acts on the row under the mouse, not on a neighbour.
        const QString zweiter = tabelle->item(1, 0)->text();
        const int zeilen = tabelle->rowCount();
        MenuepunktKlicken(*f, tabelle->viewport(), InZeile(tabelle, 1), "pmiAnbieterabwhlen");
        QCOMPARE(tabelle->rowCount(), zeilen); // the row stays until the next computation
        f->TabelleBerechnenExecute();
        QCOMPARE(tabelle->rowCount(), zeilen - 1);
        for (int r = 0; r < tabelle->rowCount(); ++r)
            QVERIFY(tabelle->item(r, 0)->text() != zweiter);
        // On the header row there is nothing to deselect; all providers come back.
        MenuepunktKlicken(*f, kopf->viewport(), QPoint(5, 5), "pmiAnbieterabwhlen");
        f->TabelleBerechnenExecute();
        // The click on the header changed nothing, so only the provider deselected before is
        // missing.
        QCOMPARE(tabelle->rowCount(), zeilen - 1);
        MenuepunktKlicken(*f, kopf->viewport(), QPoint(5, 5), "pmiAlleAnbieter");
        f->TabelleBerechnenExecute();
        QCOMPARE(tabelle->rowCount(), zeilen);
        // The provider is looked up by name, because a row number in the sorted table says nothing
        // about its place in the provider list.
        QVERIFY(f->Daten().Festnetz.IsAktiv(f->Daten().Festnetz.IndexOf(zweiter.toStdString())));
    }

    void homePageAndNoInternetProvider() {
        auto f = Starten();
        auto* tabelle = Tabelle(*f);
        MenuepunktKlicken(*f, tabelle->viewport(), InZeile(tabelle, 0), "pmiHomepage");
        // The fixture records the address, so the test can inspect it.
        QCOMPARE(Dialoge.Urls.size(), std::size_t{1});
        QVERIFY(Dialoge.Urls[0].scheme().startsWith(QStringLiteral("http")));

        // With every Internet provider deselected, choosing the Internet zone has nothing to
        // compute.
        for (int i = 0; i < f->Daten().Internet.Count(); ++i)
            f->Daten().Internet.SetAktiv(i, false);
        auto* zone = Element<QComboBox>(*f, "cbxTarif");
        // End jumps to the last zone, the Internet at index 8.
        QTest::keyClick(zone, Qt::Key_End);
        QCOMPARE(zone->currentIndex(), 8);
        // The message may arrive only after the key has been handled, so this check keeps events
        // running until it is there or the time runs out.
        QTRY_COMPARE(Dialoge.Meldungen.size(), std::size_t{1});
        QCOMPARE(Dialoge.Meldungen[0].Text,
                 QStringLiteral("Sie haben keine Internetanbieter ausgewählt!"));
        // The empty result also ends real-time mode.
        QVERIFY(!f->Parameterwerte().Echtzeit);
        QCOMPARE(tabelle->rowCount(), 0);
    }
};

// Supplies main() with a QApplication and runs the tests. The moc output is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(RateTableWindowTest)
#include "rate_table_window_test.moc"
