// The window "Anrufprotokoll" on a log in memory, driven with mouse and keys: the newest
// month first with the phone book's names and the sums, the month and provider filters,
// deleting after the question, and the CSV export through the file chooser.
#include "calllog/call_log_view.hpp"
#include "calllog/csv_export.hpp"
#include "calllog/gui/call_log_window.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/memory_call_log.hpp"
#include "fixtures/scripted_dialogs.hpp"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <sstream>

using namespace brisomat;

// Drives a real TAnrufprotokollFenster with synthetic mouse and key events, while fixtures stand
// in for the store, the dialogs and the file chooser. Before each test, init() refills the shared
// members with December calls plus two from November, so the tests can move between two months of
// known size. Each test then builds its own window on those members, finds the widgets by object
// name and compares the cells with what AnrufeFiltern and SummenJeAnbieter return for the same
// list.
class CallLogWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    fixture::TSkriptDialoge Dialoge;
    fixture::TSpeicherProtokoll Protokoll;
    std::unique_ptr<TAdressbuch> Buch;
    // Counts the December calls alone, since init() takes it before the November calls join the
    // list.
    int Dezember = 0;

    // A cell without an item reads as an empty string, so a wrong row or column fails the
    // comparison instead of dereferencing null.
    static QString Zelle(QTableWidget* t, int zeile, int spalte) {
        return t->item(zeile, spalte) ? t->item(zeile, spalte)->text() : QString();
    }
    // An item view takes its clicks on the viewport, and visualItemRect gives viewport
    // coordinates, so the click has to go there and not to the table. The row needs an item in
    // column 0.
    static void ZeileKlicken(QTableWidget* t, int zeile) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualItemRect(t->item(zeile, 0)).center());
    }

private slots:
    void init() {
        // Qt Test runs all test functions on one object, so answers, messages and deletions of the
        // previous test have to be dropped here.
        Dialoge = {};
        Protokoll = {};
        Protokoll.Liste = fixture::MonatMitAnrufen();
        Dezember = static_cast<int>(Protokoll.Liste.size());
        TAnruf unbewertet;
        unbewertet.Id = 100;
        unbewertet.Beginn = {2026, 11, 30, 18, 0, 0};
        unbewertet.Gewaehlt = "0099912345";
        unbewertet.Anbieter = "Deutsche Telekom (ISDN)";
        unbewertet.Dauer = 30;
        // A copy of a rated December call gives November one row with costs beside the one that
        // cannot be rated. The new Id keeps it distinct from its original.
        TAnruf bewertet = Protokoll.Liste[0];
        bewertet.Id = 101;
        bewertet.Beginn = {2026, 11, 2, 9, 0, 0};
        // Both go in front, 2 November before 30 November, so the unrated call is row 1 once the
        // window shows November.
        Protokoll.Liste.insert(Protokoll.Liste.begin(), {bewertet, unbewertet});
        Buch = std::make_unique<TAdressbuch>(Ordner.filePath("Kalvino.dat").toStdString());
        Buch->SetPerson(-1, {"Erika", "Muster", "030", "100 0003"});
    }

    void showsTheNewestMonthWithNamesAndSums() {
        TAnrufprotokollFenster fenster(Protokoll, *Buch, Dialoge, nullptr);
        fenster.show();
        auto* monat = fixture::Element<QComboBox>(fenster, "cbxMonat");
        auto* anrufe = fixture::Element<QTableWidget>(fenster, "sgAnrufe");
        QCOMPARE(monat->currentText(), QStringLiteral("2026-12"));
        QCOMPARE(anrufe->rowCount(), Dezember);
        QStringList nummern;
        for (int i = 0; i < anrufe->rowCount(); ++i)
            nummern << Zelle(anrufe, i, 1);
        // The number column shows the phone book's name where a number matches an entry, and the
        // dialled digits otherwise; one row of each kind is looked for.
        QVERIFY(nummern.contains(QStringLiteral("Muster, Erika")));
        QVERIFY(nummern.contains(QStringLiteral("0100120301000001")));
        QCOMPARE(Zelle(anrufe, 0, 0), QStringLiteral("2026-12-01 10:01:00"));
        const std::vector<TSumme> summen =
            SummenJeAnbieter(AnrufeFiltern(Protokoll.Liste, "2026-12", ""));
        auto* tabelle = fixture::Element<QTableWidget>(fenster, "sgSummen");
        QCOMPARE(tabelle->rowCount(), static_cast<int>(summen.size()));
        QCOMPARE(Zelle(tabelle, 0, 0), QStringLiteral("Alpha"));
        QCOMPARE(Zelle(tabelle, 0, 4), QString::fromStdString(BetragText(summen[0].Gespart())));
        QVERIFY(fixture::Element<QLabel>(fenster, "lblGesamt")
                    ->text()
                    .startsWith(QStringLiteral("Summe: %1 Anrufe").arg(Dezember)));

        // The previous month by key, then one provider of all months.
        monat->setFocus();
        // Down on the closed combo box steps one entry further: from 2026-12 to 2026-11, and with
        // the second press to the entry for all months.
        QTest::keyClick(monat, Qt::Key_Down);
        QCOMPARE(monat->currentText(), QStringLiteral("2026-11"));
        QCOMPARE(anrufe->rowCount(), 2);
        QCOMPARE(Zelle(anrufe, 1, 4), QStringLiteral("nicht bewertbar"));
        QTest::keyClick(monat, Qt::Key_Down);
        auto* anbieter = fixture::Element<QComboBox>(fenster, "cbxAnbieter");
        anbieter->setFocus();
        QTest::keyClick(anbieter, Qt::Key_Down);
        QCOMPARE(anbieter->currentText(), QStringLiteral("Alpha"));
        const auto alpha = AnrufeFiltern(Protokoll.Liste, "", "Alpha");
        QCOMPARE(anrufe->rowCount(), static_cast<int>(alpha.size()));
        QCOMPARE(fixture::Element<QTableWidget>(fenster, "sgSummen")->rowCount(), 1);
    }

    void deletesAfterTheQuestionAndExports() {
        TAnrufprotokollFenster fenster(Protokoll, *Buch, Dialoge, nullptr);
        fenster.show();
        auto* monat = fixture::Element<QComboBox>(fenster, "cbxMonat");
        auto* anrufe = fixture::Element<QTableWidget>(fenster, "sgAnrufe");
        monat->setFocus();
        QTest::keyClick(monat, Qt::Key_Down);
        QCOMPARE(anrufe->rowCount(), 2);
        auto* loeschen = fixture::Element<QPushButton>(fenster, "btnLoeschen");

        // Row 1 is the call of 30 November with Id 100, which the deletion below must report.
        ZeileKlicken(anrufe, 1);
        Dialoge.Antworten = {QMessageBox::No};
        QTest::mouseClick(loeschen, Qt::LeftButton);
        QVERIFY(Protokoll.Geloescht.empty());
        QCOMPARE(Dialoge.Meldungen.back().Text,
                 QStringLiteral("Soll der ausgewählte Anruf gelöscht werden?"));
        // The row is not clicked again, so this also shows that answering No leaves the selection
        // in place.
        Dialoge.Antworten = {QMessageBox::Yes};
        QTest::mouseClick(loeschen, Qt::LeftButton);
        // One inner list stands for one deletion, so exactly one request with the single Id 100
        // has reached the log.
        QCOMPARE(Protokoll.Geloescht, (std::vector<std::vector<std::int64_t>>{{100}}));
        QCOMPARE(anrufe->rowCount(), 1);
        QCOMPARE(monat->currentText(), QStringLiteral("2026-11"));

        const QString ziel = Ordner.filePath("november.csv");
        Dialoge.Wahlen = {ziel};
        QTest::mouseClick(fixture::Element<QPushButton>(fenster, "btnExportieren"), Qt::LeftButton);
        std::ostringstream text;
        text << std::ifstream(ziel.toStdString(), std::ios::binary).rdbuf();
        const std::string csv = text.str();
        QCOMPARE(csv, AnrufeAlsCsv(AnrufeFiltern(Protokoll.Liste, "2026-11", "")));
        // The literal is split because a hex escape takes every hex digit that follows: the B and
        // e of Beginn would otherwise become part of \xBF.
        QVERIFY(csv.starts_with("\xEF\xBB\xBF"
                                "Beginn;"));
        // One line end for the header and one for the call left in November.
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 2);
    }

    // A log that cannot be written says so, and offers no deleting.
    void aReadOnlyLogShowsItsNote() {
        Protokoll.HinweisText = "Das Anrufprotokoll /x/Anrufe.sqlite ist schreibgesch\xFCtzt.";
        TAnrufprotokollFenster fenster(Protokoll, *Buch, Dialoge, nullptr);
        // isVisible() is true only when the parents are shown too, so the note can be checked only
        // after show().
        fenster.show();
        auto* hinweis = fixture::Element<QLabel>(fenster, "lblHinweis");
        QVERIFY(hinweis->isVisible());
        QVERIFY(hinweis->text().contains(QStringLiteral("schreibgeschützt")));
        QVERIFY(!fixture::Element<QPushButton>(fenster, "btnLoeschen")->isEnabled());
        QVERIFY(fixture::Element<QPushButton>(fenster, "btnExportieren")->isEnabled());
    }
};

QTEST_MAIN(CallLogWindowTest)
#include "call_log_window_test.moc"
