// The short information, opened from the main window's rate table on the sample data by a
// double-click, for a fixed-network and an internet provider: the text, the labels, the
// tariff tab by zone and day type, the home page; and built directly for the failures.
#include "data/convert.hpp"
#include "fixtures/main_window_fixture.hpp"
#include "info/gui/short_info_dialog.hpp"

#include <QApplication>
#include <QTabBar>
#include <QHeaderView>
#include <QMenu>
#include <QtTest>
#include <functional>

using namespace brisomat;

namespace {

// Joins the cells of a row with "|", so that a whole grid can be compared as one list. Every cell
// must have an item, because item() returns null for a cell that was never filled.
QStringList Zeilen(const QTableWidget* raster) {
    QStringList zeilen;
    for (int r = 0; r < raster->rowCount(); ++r) {
        QStringList zellen;
        for (int k = 0; k < raster->columnCount(); ++k)
            zellen << raster->item(r, k)->text();
        zeilen << zellen.join(QLatin1Char('|'));
    }
    return zeilen;
}

// The click goes to the tab bar because tabRect() is given in the bar's coordinates. A real click
// also runs whatever the dialog does when a tab is opened, such as filling a grid.
void TabKlicken(QTabWidget* seiten, int tab) {
    QTabBar* leiste = seiten->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
}

} // namespace

// The slots get main window, sample data and recorded dialogs from the fixture. A dialog under
// test is modal, so its checks are handed over as a function and run while it is open;
// faultsInTheData builds the dialog itself and needs no such detour.
class ShortInfoDialogTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    // The clock is fixed because the day type chooses the tab that pcZeit opens on. With a
    // Wednesday the tests can expect index 0, the weekday grid.
    ShortInfoDialogTest() : TFensterFixture(TZeitpunkt{2026, 12, 16, 10, 30, 0}) {} // a Wednesday

private:
    // Returns null when the window does not appear in time. QVERIFY cannot be used here, since it
    // leaves the function with a plain return; the callers check the pointer instead.
    std::unique_ptr<TForm1> Gezeigt() {
        auto f = Starten();
        f->resize(689, 900);
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            return nullptr;
        return f;
    }

    // Double-clicks the grid row of that provider and runs `pruefen` on the dialog it
    // opens, which is then closed with its OK button; false when no dialog opened.
    static bool Doppelklick(TForm1& f, bool internet, int anbieter,
                            const std::function<void(TdlgKurzinfo&)>& pruefen) {
        // Stays -1 when no row fits. The loop does not stop at a hit, so with several matching
        // rows the last one is used. The index into Zeilen() also serves as the row number of the
        // table.
        int zeile = -1;
        for (std::size_t r = 0; r < fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->Zeilen().size(); ++r)
            if (fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->Zeilen()[r].Internet == internet &&
                fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->Zeilen()[r].Anbieter == anbieter)
                zeile = static_cast<int>(r);
        if (zeile < 0)
            return false;
        // Scrolling has to come before the position is read: visualItemRect() is relative to the
        // viewport and changes with scrolling, and a row outside the view could not be hit.
        fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->scrollToItem(fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->item(zeile, 0));
        const QPoint punkt = fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->visualItemRect(fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->item(zeile, 0)).center();
        // A double-click is a click followed by the second press.
        return MitDialog(
            [&] {
                QTest::mouseClick(fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->viewport(), Qt::LeftButton, {}, punkt);
                QTest::mouseDClick(fixture::Element<brisomat::TTarifTabelle>(f, "sgTabelle")->viewport(), Qt::LeftButton, {}, punkt);
            },
            pruefen);
    }

    // Runs `oeffnen`, which blocks as long as the modal dialog is open, and lets a timer work on
    // the dialog meanwhile. The result is true when a TdlgKurzinfo came up, not when its checks
    // passed; failed checks are recorded by QtTest.
    static bool MitDialog(const std::function<void()>& oeffnen,
                          const std::function<void(TdlgKurzinfo&)>& pruefen) {
        bool geoeffnet = false;
        QTimer wache;
        wache.setSingleShot(true);
        // Runs inside the dialog's own event loop. As the timer fires once, `oeffnen` must reach
        // the dialog without letting events run before it.
        QObject::connect(&wache, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<TdlgKurzinfo*>(modal);
            if (dialog) {
                geoeffnet = true;
                // A failed QCOMPARE in `pruefen` returns from that function alone, so the click on
                // OK below still follows and the test cannot hang in the open dialog.
                pruefen(*dialog);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk")),
                                  Qt::LeftButton);
            } else if (modal) {
                // Another modal window, such as a message box, is closed too. Otherwise `oeffnen`
                // would never return; the result stays false.
                modal->close();
            }
        });
        // Has to be started before `oeffnen`, because no line after that call runs until the
        // dialog is closed.
        wache.start(0);
        oeffnen();
        // When nothing opened, the timer may not have fired yet; stopping it rules out a late run.
        wache.stop();
        return geoeffnet;
    }

    // The label must exist under this object name: findChild() returns null for an unknown one,
    // and the result is used unchecked.
    static QString Beschriftung(const TdlgKurzinfo& d, const char* name) {
        return d.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

private slots:
    // QtTest calls this before each test slot. Tarifbereich=3 is the zone that the fixed-network
    // test later finds chosen in the dialog.
    void init() {
        QVERIFY(Vorbereiten(fixture::MusterAnbieterDatei(),
                            "[Option]\r\nFestnetz=1111111111111111111111111111111\r\n"
                            "Internet=11111111\r\n[Voreinstellungen]\r\nTarifbereich=3\r\n"));
    }

    void fixedNetworkProviderByDoubleClick() {
        auto f = Gezeigt();
        QVERIFY(f);
        // The row is looked up by the provider's index in the data, so the test does not depend on
        // how the table is sorted.
        const int telekom = f->Daten().Festnetz.IndexOf("Deutsche Telekom (ISDN)");
        const bool geoeffnet = Doppelklick(*f, false, telekom, [&](TdlgKurzinfo& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Kurzinformation - Deutsche Telekom (ISDN)"));
            QCOMPARE(
                d.findChild<QPlainTextEdit*>(QStringLiteral("memKurzinfo"))->toPlainText(),
                QStringLiteral("Deutsche Telekom (ISDN)\nhttp://telekom.example.com/\n01033\n"
                               "0800 5550100\nist nicht erforderlich!\nCall-by-Call\n\n"
                               "Referenzanbieter: Standardtarif im Zeittakt, ISDN-Anschluss."));
            // The numbered labels leave out the caption "Homepage". Label1 shows entry 0 of
            // KurzinfoBeschriftungen, Label2 entry 2 and Label5 entry 5.
            QCOMPARE(Beschriftung(d, "Label1"), QStringLiteral("Telefongesellschaft"));
            QCOMPARE(Beschriftung(d, "Label2"), QStringLiteral("Netzvorwahl"));
            QCOMPARE(Beschriftung(d, "Label5"), QStringLiteral("Tarif"));
            // The address ends up in Dialoge.Urls, where the test can read it.
            QTest::mouseClick(d.findChild<QLabel*>(QStringLiteral("lblHomepage")), Qt::LeftButton);
            QCOMPARE(Dialoge.Urls.size(), std::size_t{1});
            QCOMPARE(Dialoge.Urls[0].toString(), QStringLiteral("http://telekom.example.com/"));

            // The tariff tab opens on the main window's zone and day type.
            TabKlicken(d.findChild<QTabWidget*>(QStringLiteral("pcKurzinfo")), 1);
            auto* zone = d.findChild<QComboBox*>(QStringLiteral("cbxTZone"));
            auto* zeit = d.findChild<QTabWidget*>(QStringLiteral("pcZeit"));
            auto* werktag = d.findChild<QTableWidget*>(QStringLiteral("sgWerktag"));
            auto* wochenende = d.findChild<QTableWidget*>(QStringLiteral("sgWochenende"));
            QCOMPARE(zone->count(), 8);
            QCOMPARE(zone->currentIndex(), 3);
            QCOMPARE(zeit->currentIndex(), 0);
            QCOMPARE(werktag->horizontalHeaderItem(3)->text(), QStringLiteral("Kosten"));
            // This tariff is charged by the unit: the price stays 0.12 and the length of the unit
            // changes. From 7 to 9 o'clock 0.12 buys 120 seconds, from 9 to 18 o'clock 90 seconds.
            QCOMPARE(
                Zeilen(werktag),
                QStringList({"---|0 Uhr|7 Uhr|0.12|240 Sek.", "---|7 Uhr|9 Uhr|0.12|120 Sek.",
                             "---|9 Uhr|18 Uhr|0.12|90 Sek.", "---|18 Uhr|21 Uhr|0.12|120 Sek.",
                             "---|21 Uhr|24 Uhr|0.12|240 Sek."}));
            // Empty because a grid is filled when its tab is opened, and the weekend tab has not
            // been opened yet.
            QCOMPARE(wochenende->rowCount(), 0);

            // Another zone refills the open tab only; the other fills when opened.
            zone->setFocus();
            QTest::keyClick(zone, Qt::Key_Up);
            QCOMPARE(zone->currentIndex(), 2);
            // Kept for the comparison below, which shows that the weekday grid is left alone while
            // its tab is hidden.
            const QStringList werktagZone2 = Zeilen(werktag);
            QVERIFY(werktagZone2 != QStringList() && werktagZone2.size() == 5);
            // Opening the weekend tab fills its grid for the zone chosen at that moment, item 2.
            TabKlicken(zeit, 1);
            QCOMPARE(Zeilen(wochenende).size(), 2);
            zone->setFocus();
            QTest::keyClick(zone, Qt::Key_Home); // "Ortsgespräch": the local line
            QCOMPARE(zone->currentIndex(), 0);
            // The zone is now 0, but the weekend tab is the open one, so the weekday grid still
            // holds the rows of zone 2.
            QCOMPARE(Zeilen(werktag), werktagZone2);
            QVERIFY(Zeilen(wochenende).size() >= 1);
            // A band that cannot be read would have left a message here, so this also shows that
            // the grids were filled without a conversion error.
            QVERIFY(Dialoge.Meldungen.empty());
        });
        QVERIFY(geoeffnet);
    }

    void internetProviderByDoubleClick() {
        auto f = Gezeigt();
        QVERIFY(f);
        fixture::Element<QComboBox>(*f, "cbxTarif")->setFocus();
        // The last entry of cbxTarif is the internet one; it switches the table to internet
        // providers, without which no row with Internet set could be expected.
        QTest::keyClick(fixture::Element<QComboBox>(*f, "cbxTarif"), Qt::Key_End);
        QVERIFY(f->Zustand().InternetModus);
        // The 1 is the provider's index in the list of internet providers, counted from 0.
        const bool geoeffnet = Doppelklick(*f, true, 1, [&](TdlgKurzinfo& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Kurzinformation - Modemflink"));
            QCOMPARE(d.findChild<QPlainTextEdit*>(QStringLiteral("memKurzinfo"))->toPlainText(),
                     QStringLiteral("Modemflink\nhttp://modemflink.example.com/plus/\n019231002\n"
                                    "ist erforderlich!\nkundennummer\nkennwort\n\n"
                                    "Es werden keine Extrakosten für die Einwahl berechnet.\n"
                                    "Die Grundgebühr pro Monat beträgt 4.95 €.\n"
                                    "In der Grundgebühr sind 10 Freistunden enthalten.\n"
                                    "Grundgebühr mit 10 Inklusivstunden."));
            QCOMPARE(Beschriftung(d, "Label1"), QStringLiteral("Internetanbieter"));
            QCOMPARE(Beschriftung(d, "Label2"), QStringLiteral("Einwahlnummer"));
            QCOMPARE(Beschriftung(d, "Label3"), QStringLiteral("Anmeldung"));
            QCOMPARE(Beschriftung(d, "Label4"), QStringLiteral("Benutzername"));
            QCOMPARE(Beschriftung(d, "Label5"), QStringLiteral("Kennwort"));

            // No zone item for the internet entry; every item shows tariff line 0.
            TabKlicken(d.findChild<QTabWidget*>(QStringLiteral("pcKurzinfo")), 1);
            auto* zone = d.findChild<QComboBox*>(QStringLiteral("cbxTZone"));
            auto* werktag = d.findChild<QTableWidget*>(QStringLiteral("sgWerktag"));
            QCOMPARE(zone->currentIndex(), -1);
            const QStringList linie0 = Zeilen(werktag);
            QCOMPARE(linie0.size(), 5);
            // A tariff by the minute: the price has four decimals and the last column says
            // "Minute" where a unit tariff gives its seconds.
            QCOMPARE(linie0[0], QStringLiteral("---|0 Uhr|7 Uhr|0.0059|Minute"));
            zone->setFocus();
            QTest::keyClick(zone, Qt::Key_End);
            QCOMPARE(zone->currentIndex(), 7);
            // Item 7 would be another line for a fixed-network provider; here the rows have to
            // stay the same.
            QCOMPARE(Zeilen(werktag), linie0);
        });
        QVERIFY(geoeffnet);
    }

    // The popup menu opened on the header offers no provider; on a row it opens that row's.
    void headerRowOpensNothing() {
        auto f = Gezeigt();
        QVERIFY(f);
        auto* tabelle = fixture::Element<brisomat::TTarifTabelle>(*f, "sgTabelle");
        // Builds the opening step for MitDialog. `ziel` and `punkt` are copied because the step
        // runs after this lambda has returned, when its parameters are gone; the window and the
        // table live on in the test.
        const auto menueDort = [&](QWidget* ziel, QPoint punkt) {
            return [&, ziel, punkt] {
                // A context menu event carries a local and a global position, so the point is
                // converted for the widget that receives it.
                QContextMenuEvent menue(QContextMenuEvent::Mouse, punkt, ziel->mapToGlobal(punkt));
                QApplication::sendEvent(ziel, &menue);
                // The popup is hidden and its action triggered directly, which avoids a click on a
                // menu entry. The action still works with the row that the event before it picked.
                fixture::Element<QMenu>(*f, "pmTabelle")->hide();
                fixture::Element<QAction>(*f, "pmiKurzinformationen")->trigger();
            };
        };
        // The header goes first, while no row has been picked, so no earlier choice could open a
        // dialog.
        QVERIFY(!MitDialog(menueDort(tabelle->horizontalHeader()->viewport(), QPoint(5, 5)),
                           [](TdlgKurzinfo&) {}));
        QVERIFY(MitDialog(menueDort(tabelle->viewport(), QPoint(5, tabelle->rowViewportPosition(0) + 5)),
                          [](TdlgKurzinfo&) {}));
    }

    // A base fee that is no number stops the opening; a band that is no number stops
    // the grid with the rows read so far.
    void faultsInTheData() {
        TAnbieterDaten netz;
        netz.Internet = true;
        netz.Name = "Netz";
        // Without "#" the fee part is empty, and the constructor passes the conversion error on to
        // the caller, so no dialog comes into being.
        netz.Angaben.Aendern().Grundgebuehr = "20";
        netz.Tarife = {TTarife{"60#60", "0", "01#0024#0.01#", "01#0024#0.01#", ""}};
        const TInternetAnbieter internet({netz});
        bool abgelehnt = false;
        try {
            TdlgKurzinfo d(nullptr, internet, 0, {QStringLiteral("Ort")}, 0, 0, Dialoge);
        } catch (const EConvertError& e) {
            abgelehnt = true;
            QCOMPARE(QString::fromLatin1(e.what()),
                     QStringLiteral("'' is not a valid floating point value"));
        }
        // Needed because a constructor that did not throw would skip the catch block and its
        // comparison.
        QVERIFY(abgelehnt);

        TAnbieterDaten alpha;
        alpha.Name = "Alpha";
        // All lines get the same tariff, so the result does not depend on which line the zone
        // leads to. The second band has "x" as its price.
        alpha.Tarife.assign(TarifzeilenFestnetz,
                            TTarife{"60#60", "", "01#0008#0.02#0824#x#", "", ""});
        const TFestnetzAnbieter festnetz({alpha});
        TdlgKurzinfo d(nullptr, festnetz, 0, {QStringLiteral("Ort"), QStringLiteral("Nah")}, 1, 0,
                       Dialoge);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The first band, 0 to 8 o'clock at 0.02, was read before the fault and stays in the grid;
        // the band from 8 to 24 o'clock is missing.
        QCOMPARE(Zeilen(d.findChild<QTableWidget*>(QStringLiteral("sgWerktag"))),
                 QStringList{QStringLiteral("---|0 Uhr|8 Uhr|0.0200|Minute")});
        // Unlike the base fee, a faulty band does not stop the dialog: it opens and reports the
        // error as a message.
        QCOMPARE(Dialoge.Texte(),
                 QStringList{QStringLiteral("'x' is not a valid floating point value")});
        // A home page that is no web address is refused with a note.
        QTest::mouseClick(d.findChild<QLabel*>(QStringLiteral("lblHomepage")), Qt::LeftButton);
        QVERIFY(Dialoge.Urls.empty());
        // One message comes from the band, the second from the refused home page.
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t{2});
    }
};

// Creates the QApplication and runs the private slots. The .moc file below is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ShortInfoDialogTest)
#include "short_info_dialog_test.moc"
