// The main window's rate table on the sample data with a clock the test moves: the timer
// across an hour and across midnight into a holiday, real-time mode ended by hand, the
// painted colours, header sorting, and the table's popup menu.
#include "app/gui/main_window.hpp"
#include "data/files.hpp"
#include "fixtures/scripted_dialogs.hpp"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

class RateTableWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 10, 59, 59}}; // a Wednesday
    fixture::TSkriptDialoge Dialoge;

    std::string Programm() const { return Ordner.path().toStdString() + "/"; }

    std::unique_ptr<TForm1> Starten() {
        auto fenster = std::make_unique<TForm1>(
            TProgrammUmgebung{Programm(), Programm() + "Kalvino.ini", &Uhr, &Dialoge});
        fenster->SekTimer->stop(); // the test ticks by hand
        fenster->SekTimerTimer();
        return fenster;
    }

    static double Kosten(const TForm1& f, int zeile) {
        return QString::fromStdString(f.Tabellenzeilen.at(static_cast<std::size_t>(zeile)).Kosten)
            .toDouble();
    }

private slots:
    void init() {
        QVERIFY(Ordner.isValid());
        const auto muster = DateiLesen(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat");
        QVERIFY(muster.has_value());
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat", *muster));
        QVERIFY(DateiErsetzen(
            Programm() + "Kalvino.ini",
            "[Option]\r\nFestnetz=1111111111111111111111111111111\r\nInternet=11111111\r\n"
            "[Voreinstellungen]\r\nTarifbereich=3\r\n"));
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 10, 59, 59};
        Dialoge = {};
    }

    void ersterTickBerechnetDieTabelleGuenstigsteZuerst() {
        auto f = Starten();
        QCOMPARE(f->cbxUhrzeit->currentIndex(), 10);
        QCOMPARE(f->cbxTag->currentIndex(), 0);
        QVERIFY(f->Tabellenzeilen.size() > 20);
        QCOMPARE(f->sgTabelle->rowCount(), static_cast<int>(f->Tabellenzeilen.size()));
        for (std::size_t i = 1; i < f->Tabellenzeilen.size(); ++i)
            QVERIFY(Kosten(*f, static_cast<int>(i) - 1) <= Kosten(*f, static_cast<int>(i)));
        QCOMPARE(f->cbxTarif->itemText(4), QStringLiteral("T-Mobile"));
        QVERIFY(f->AnwendungsTitel.contains(QStringLiteral(" --- € ")));
        QVERIFY(Dialoge.Meldungen.empty());
        QCOMPARE(f->pnlDigitaluhr->Glyphen(), (std::array<int, 6>{1, 0, 5, 9, 5, 9}));
    }

    void tickUeberDieStundeUndMitternachtInEinenFeiertag() {
        auto f = Starten();
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 11, 0, 0};
        f->SekTimerTimer();
        QCOMPARE(f->cbxUhrzeit->currentIndex(), 11);
        QCOMPARE(f->LetzteMinute, 0);

        Uhr.Zeit = TZeitpunkt{2026, 12, 24, 23, 59, 59}; // Thursday
        f->SekTimerTimer();
        QCOMPARE(f->cbxTag->currentIndex(), 0);
        Uhr.Zeit = TZeitpunkt{2026, 12, 25, 0, 0, 0}; // Christmas Day, a Friday
        f->SekTimerTimer();
        QCOMPARE(f->cbxUhrzeit->currentIndex(), 0);
        QCOMPARE(f->cbxTag->currentIndex(), 1); // holiday: weekend prices
        QCOMPARE(f->Parameter.Tag, 1);
    }

    void handGewaehlteStundeBeendetEchtzeit() {
        auto f = Starten();
        f->cbxUhrzeit->setCurrentIndex(5);
        emit f->cbxUhrzeit->activated(5);
        QVERIFY(!f->cbEchtzeit->isChecked());
        QVERIFY(!f->Parameter.Echtzeit);
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 12, 0, 0};
        f->SekTimerTimer();
        QCOMPARE(f->cbxUhrzeit->currentIndex(), 5);
        // Checking the box again follows the clock at once.
        f->cbEchtzeit->setChecked(true);
        emit f->cbEchtzeit->clicked(true);
        QCOMPARE(f->cbxUhrzeit->currentIndex(), 12);
        QVERIFY(f->Parameter.Echtzeit);
    }

    void dauerUndUhrOhneDigitalanzeige() {
        auto f = Starten();
        const std::string vorher = f->Tabellenzeilen.at(0).Kosten;
        f->ZFDauer->MinED->clear(); // emptied by the user: "0", and the table follows
        QCOMPARE(f->ZFDauer->MinED->text(), QStringLiteral("0"));
        QVERIFY(f->Parameter.Neuberechnen);
        f->SekTimerTimer();
        QCOMPARE(f->Parameter.Dauer, 1);
        QVERIFY(f->Tabellenzeilen.at(0).Kosten != vorher);

        f->Parameter.Digitaluhr = false;
        f->SekTimerTimer();
        QCOMPARE(f->stbPanel1->text(), QStringLiteral("10:59:59"));
        QVERIFY(!f->UhrAktion->isVisible());
        f->Parameter.Digitaluhr = true;
        f->SekTimerTimer();
        QVERIFY(f->stbPanel1->text().isEmpty());
        QVERIFY(f->UhrAktion->isVisible());

        // Unchecking real time stops the hour list from following the clock.
        f->cbEchtzeit->setChecked(false);
        emit f->cbEchtzeit->clicked(false);
        Uhr.Zeit = TZeitpunkt{2026, 12, 16, 11, 0, 0};
        f->SekTimerTimer();
        QCOMPARE(f->cbxUhrzeit->currentIndex(), 10);
    }

    void farbenImGemaltenRaster() {
        auto f = Starten();
        f->resize(689, 1000); // every row in sight
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->sgTabelle->setFocus();
        f->sgTabelle->selectRow(0); // a selected row keeps its colour while the grid has focus
        QVERIFY(f->sgTabelle->hasFocus());
        const int breite = f->sgTabelle->viewport()->width();
        QCOMPARE(f->sgTabelle->columnWidth(0), breite / 10 * 4);
        QCOMPARE(f->sgTabelle->columnWidth(2), breite - breite / 10 * 7 - 4);
        const QImage bild = f->sgTabelle->viewport()->grab().toImage();
        const auto farbeInZeile = [&](int zeile) {
            // Right end of the cost column: no text reaches there.
            const int x =
                f->sgTabelle->columnViewportPosition(2) + f->sgTabelle->columnWidth(2) - 4;
            return QColor(bild.pixel(x, f->sgTabelle->rowViewportPosition(zeile) + 9));
        };
        QCOMPARE(farbeInZeile(0), QColor(0, 255, 0));
        int telekom = -1;
        for (std::size_t i = 0; i < f->Tabellenzeilen.size(); ++i)
            if (f->Tabellenzeilen[i].Name == TelekomName)
                telekom = static_cast<int>(i);
        QVERIFY(telekom > 3);
        QCOMPARE(farbeInZeile(telekom), QColor(255, 0, 255));
        QCOMPARE(farbeInZeile(telekom - 1), QColor(255, 255, 0));
        if (telekom + 1 < static_cast<int>(f->Tabellenzeilen.size()))
            QCOMPARE(farbeInZeile(telekom + 1), QColor(255, 0, 0));
    }

    void kopfklickSortiertNachTextUndAbwaehlenWirktBeimNaechstenMal() {
        auto f = Starten();
        QHeaderView* kopf = f->sgTabelle->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(0) + 5, 5));
        QStringList namen;
        for (int r = 0; r < f->sgTabelle->rowCount(); ++r)
            namen << f->sgTabelle->item(r, 0)->text();
        QStringList sortiert = namen;
        std::stable_sort(sortiert.begin(), sortiert.end(), [](const QString& a, const QString& b) {
            return a.toLatin1() < b.toLatin1();
        });
        QCOMPARE(namen, sortiert);

        const QString erster = f->sgTabelle->item(0, 0)->text();
        const int zeilen = f->sgTabelle->rowCount();
        f->MausY = 1;
        f->pmiAnbieterabwhlen->trigger();
        QCOMPARE(f->sgTabelle->rowCount(), zeilen); // the row stays until the next computation
        f->TabelleBerechnenExecute();
        QCOMPARE(f->sgTabelle->rowCount(), zeilen - 1);
        f->MausY = 0; // the header row: nothing to deselect
        f->pmiAnbieterabwhlen->trigger();
        f->pmiAlleAnbieter->trigger();
        f->TabelleBerechnenExecute();
        QCOMPARE(f->sgTabelle->rowCount(), zeilen);
        QVERIFY(f->Daten().Festnetz.IsAktiv(f->Daten().Festnetz.IndexOf(erster.toStdString())));
    }

    void homepageUndKeinInternetanbieter() {
        auto f = Starten();
        f->MausY = 1;
        f->pmiHomepage->trigger();
        QCOMPARE(Dialoge.Urls.size(), std::size_t{1});
        QVERIFY(Dialoge.Urls[0].scheme().startsWith(QStringLiteral("http")));

        for (int i = 0; i < f->Daten().Internet.Count(); ++i)
            f->Daten().Internet.SetAktiv(i, false);
        f->cbxTarif->setCurrentIndex(8);
        emit f->cbxTarif->activated(8);
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t{1});
        QCOMPARE(Dialoge.Meldungen[0].Text, QStringLiteral("Sie haben keine Internetanbieter ausgewählt!"));
        QVERIFY(!f->Parameter.Echtzeit);
        QCOMPARE(f->sgTabelle->rowCount(), 0);
    }
};

QTEST_MAIN(RateTableWindowTest)
#include "rate_table_window_test.moc"
