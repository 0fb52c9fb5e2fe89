// The main window's number entry: Return runs the zone detection from any field, the
// foreign-call box and the default country's code, the own-code hint and conversion
// errors, the phone-book list, and the phone book opened by a double-click.
#include "container/scrambler.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/main_window_fixture.hpp"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

using namespace brisomat;

// Types area codes into the main window and reads the outcome from the zone box, the country box
// and the recorded messages. init lays out a program folder and a separate current folder with
// fresh files; a case may change them, but must do so before it builds the window, which loads the
// area codes and the phone book at its start. The later cases follow the phone book from its file
// through the list and the dialogs back to the file. The current folder belongs to the whole
// process, so init sets it again for every case.
class NumberEntryTest : public QObject, public fixture::TFensterFixture {
    Q_OBJECT

public:
    NumberEntryTest() : TFensterFixture(TZeitpunkt{2026, 12, 16, 9, 5, 7}) {}

private:
    // The process's current folder, apart from the program's.
    std::string Aktuell() const { return Programm() + "aktuell/"; }

    // The area-code list is stored scrambled, unlike the phone book, which the cases write as
    // plain text. The text is taken by value because it is scrambled in place.
    static void VorwahlDateiSchreiben(const std::string& pfad, std::string text) {
        ScrambleBuffer(text, StartschluesselVorwahl);
        QVERIFY(DateiErsetzen(pfad, text));
    }

    // Replaces the old text by key presses, as a user would; an empty text just leaves the field
    // empty.
    static void Eingeben(QLineEdit* feld, const QString& text) {
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Delete);
        QTest::keyClicks(feld, text);
    }

private slots:
    void init() {
        // 0561 is the own area code that the detection compares with; one case below replaces this
        // ini with one that has none.
        QVERIFY(Vorbereiten(fixture::DatenDatei(fixture::KleinerDatensatz()),
                            "[LCR]\r\nVorwahl=0561\r\n"));
        // The folder must exist before it can become the current one.
        QVERIFY(QDir().mkpath(QString::fromStdString(Aktuell())));
        QVERIFY(QDir::setCurrent(QString::fromStdString(Aktuell())));
        // Removes what an earlier case may have left: an area-code file here would win over the
        // one in the program folder, and an old phone book would be loaded.
        std::remove((Aktuell() + "Vorwahl.dat").c_str());
        std::remove((Programm() + "Kalvino.dat").c_str());
        // In the cases below, 05601 leads to zone index 1 and 05622 to index 2.
        VorwahlDateiSchreiben(Programm() + "Vorwahl.dat", "1\r\n05601 Schauenburg\r\n05622\r\n");
    }

    void returnRunsTheDetectionFromAnyField() {
        TForm1 fenster(Umgebung());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QVERIFY(fixture::Element<QPushButton>(fenster, "btnDefault")->isVisible());
        QCOMPARE(fixture::Element<QPushButton>(fenster, "btnDefault")->text(), QStringLiteral("<>"));
        // The current folder has no list at this point, so it came from the program folder.
        QVERIFY(fenster.Zustand().VorwahllisteGeladen);

        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("05601"));
        // Return is pressed in the local-number field, yet the code in the other field is what
        // gets evaluated.
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edDurchwahl"), Qt::Key_Return);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 1);
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("0171"));
        // The keypad's Enter in a combo box must work as well. 0171 is not in the list and still
        // gives index 4.
        QTest::keyClick(fixture::Element<QComboBox>(fenster, "cbxTag"), Qt::Key_Enter);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 4);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTag")->currentIndex(), 0); // the list itself did not change
        // Spaces are ignored: this is the own code 0561, index 0. The button starts the same
        // detection as Return.
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("0 5 6 1"));
        QTest::mouseClick(fixture::Element<QPushButton>(fenster, "btnDefault"), Qt::LeftButton);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 0);
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("05622"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 2);
        // The own code is set, so no hint appears in any of these runs.
        QVERIFY(Dialoge.Meldungen.empty());
        fenster.close();
    }

    void foreignCodeTicksTheBoxBeforeTheCountryIsChosen() {
        TForm1 fenster(Umgebung());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("0043"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QVERIFY(fixture::Element<QCheckBox>(fenster, "cbAusland")->isChecked());
        QVERIFY(fixture::Element<QComboBox>(fenster, "cbxAusland")->isVisible());
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxAusland")->currentText(), QStringLiteral("Österreich"));
        // Ticking the box by hand writes a country's code into this field; when the detection
        // ticks it, the typed code has to survive.
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edVorwahl")->text(), QStringLiteral("0043")); // what was typed, not the default country's
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 3);

        // The box is ticked already, so only the country changes.
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("0041"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxAusland")->currentText(), QStringLiteral("Schweiz"));
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edVorwahl")->text(), QStringLiteral("0041")); // box already ticked
        // Ticking the box by hand fills in the selected country's code.
        QTest::mouseClick(fixture::Element<QCheckBox>(fenster, "cbAusland"), Qt::LeftButton);
        // The first click clears the box and this one ticks it again. The field then holds 0093,
        // the code of the first country, and not the 0041 found before.
        QTest::mouseClick(fixture::Element<QCheckBox>(fenster, "cbAusland"), Qt::LeftButton);
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edVorwahl")->text(), QStringLiteral("0093"));

        // Starts with 00 but belongs to no country in the list: the box is cleared and the zone
        // box comes back.
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("0099"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QVERIFY(!fixture::Element<QCheckBox>(fenster, "cbAusland")->isChecked());
        QVERIFY(!fenster.Parameterwerte().Ausland);
        QVERIFY(fixture::Element<QComboBox>(fenster, "cbxTarif")->isVisible());
        // Also starts with 00, and must not tick the box again.
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("00800"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QVERIFY(!fixture::Element<QCheckBox>(fenster, "cbAusland")->isChecked());
        fenster.close();
    }

    void hintAndConversionErrors() {
        // Takes away the own area code that init stored, which is what brings up the hint.
        QVERIFY(DateiErsetzen(Ini(), "[LCR]\r\n"));
        TForm1 fenster(Umgebung());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return); // empty: nothing at all
        QVERIFY(Dialoge.Meldungen.empty());
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("05601"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        QCOMPARE(Dialoge.Texte(),
                 QStringList({"Für die automatische Auswahl des richtigen Tarifbereichs\n"
                              "bitte noch in den Einstellungen die eigene Vorwahl eingeben!"}));
        QCOMPARE(Dialoge.Meldungen.back().Art, QMessageBox::Information);
        // The hint does not stop the detection: 05601 is still found in the list.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 1);
        Eingeben(fixture::Element<QLineEdit>(fenster, "edVorwahl"), QStringLiteral("05-601"));
        QTest::keyClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::Key_Return);
        // The text is quoted back exactly as typed, hyphen included.
        QCOMPARE(Dialoge.Texte().last(), QStringLiteral("'05-601' is not a valid integer value"));
        // The hint and this error make two, so the hint was not repeated for a code that cannot be
        // converted.
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t{2});
        // The failed conversion leaves the zone from the run before.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 1);
        fenster.close();
    }

    void areaCodesFromTheCurrentFolderFirst() {
        // Differs from the program folder's file, which also holds 05622, so the result shows
        // which one was read.
        VorwahlDateiSchreiben(Aktuell() + "Vorwahl.dat", "0\r\n05601\r\n");
        TForm1 fenster(Umgebung());
        // The current folder's list is used alone; the two files are not merged.
        QCOMPARE(fenster.Vorwahlen(), (TVorwahlliste{"0", "05601"}));
        fenster.close();
        std::remove((Aktuell() + "Vorwahl.dat").c_str());
        // Both copies have to go, or the next window would still find one.
        std::remove((Programm() + "Vorwahl.dat").c_str());
        TForm1 ohne(Umgebung());
        QVERIFY(!ohne.Zustand().VorwahllisteGeladen);
        // A missing list is not created by the start of the window.
        QVERIFY(!QFile::exists(QString::fromStdString(Programm() + "Vorwahl.dat")));
        ohne.close();
    }

    // Read at the start; not written at the end when nothing changed, line ends included.
    void phoneBookKeptAtTheEnd() {
        // Bare line feeds on purpose: the program saves with carriage returns, so even a rewrite
        // with the same content would show. A record is first name, last name, area code, number
        // and a closing #.
        QVERIFY(DateiErsetzen(Programm() + "Kalvino.dat", "Hans\nMeier\n0561\n1\n#\n"));
        {
            // The block destroys the window before the file is read, so a write at that point
            // would be noticed as well.
            TForm1 fenster(Umgebung());
            QCOMPARE(fenster.Telefonbuch().Count(), 1);
            fenster.close();
        }
        QCOMPARE(DateiLesen(Programm() + "Kalvino.dat"),
                 std::optional<std::string>("Hans\nMeier\n0561\n1\n#\n"));
    }

    void phoneBookListAndDialog() {
        // Two entries share the name Hans Meier and differ in their numbers; Eva Abel has no area
        // code and comes last in the file.
        QVERIFY(
            DateiErsetzen(Programm() + "Kalvino.dat",
                          "Hans\r\nMeier\r\n0171\r\n1\r\n#\r\nHans\r\nMeier\r\n05601\r\n2\r\n#\r\n"
                          "Eva\r\nAbel\r\n\r\n3\r\n#\r\n"));
        TForm1 fenster(Umgebung());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QVERIFY(fixture::Element<QAction>(fenster, "mmiAnzeigen")->isEnabled());
        QVERIFY(fenster.findChild<QAction*>(QStringLiteral("tbtnTelefonbuch"))->isEnabled());
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->count(), 3);
        // Sorted by last name, so the last record in the file comes first in the list.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->itemText(0), QStringLiteral("Abel, Eva"));
        // Loading the book selects nothing, so the number fields are not filled by themselves.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->currentIndex(), -1);

        // The second of two equal names is its own entry.
        fixture::Element<QComboBox>(fenster, "cbxTelefon")->setFocus();
        // From no selection, three steps down lead over index 0 and 1 to 2, the second Hans Meier.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(fixture::Element<QComboBox>(fenster, "cbxTelefon"), Qt::Key_Down);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->currentIndex(), 2);
        // A search by name would stop at the first Hans Meier and give 0171 and 1.
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edVorwahl")->text(), QStringLiteral("05601"));
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edDurchwahl")->text(), QStringLiteral("2"));
        // Choosing an entry also runs the detection; Return was not pressed.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTarif")->currentIndex(), 1);

        // Double-click on the area code: take "Abel, Eva", whose area code is empty; add one.
        QTimer::singleShot(0, [this] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto* lbNamen = dialog->findChild<QListWidget*>(QStringLiteral("lbNamen"));
            // A second answer for the second modal dialog: it has to be waiting before the click
            // on btnNeu opens the card.
            QTimer::singleShot(0, [] {
                QWidget* karte = QApplication::activeModalWidget();
                const QStringList felder{"Ida", "Neu", "0043", "9"};
                const char* namen[] = {"edVorname", "edNachname", "edTelPrivatVorwahl",
                                       "edTelPrivatDurchwahl"};
                // Field names and values are matched by position, so both lists must keep the same
                // order.
                for (int i = 0; i < 4; ++i)
                    QTest::keyClicks(karte->findChild<QLineEdit*>(QString::fromLatin1(namen[i])),
                                     felder[i]);
                QTest::mouseClick(karte->findChild<QPushButton*>(QStringLiteral("btnUebernehmen")),
                                  Qt::LeftButton);
            });
            // Returns only after the card has been filled in and closed, so the steps below work
            // on the list with the new entry.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnNeu")),
                              Qt::LeftButton);
            const auto abel = lbNamen->findItems(QStringLiteral("Abel, Eva"), Qt::MatchExactly);
            QCOMPARE(abel.size(), 1);
            // Clicks the middle of the row, so the entry is picked by the mouse as a user would do
            // it.
            QTest::mouseClick(lbNamen->viewport(), Qt::LeftButton, {},
                              lbNamen->visualItemRect(abel.front()).center());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnUebernehmen")),
                              Qt::LeftButton);
            if (dialog->isVisible()) // a failed step must not leave the test waiting
                static_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseDClick(fixture::Element<QLineEdit>(fenster, "edVorwahl"), Qt::LeftButton);
        // The empty area code of the entry taken must replace the 05601 from before, not leave it
        // standing.
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edVorwahl")->text(), QString());
        QCOMPARE(fixture::Element<QLineEdit>(fenster, "edDurchwahl")->text(), QStringLiteral("3"));
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->count(), 4);
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->itemText(3), QStringLiteral("Neu, Ida"));
        // The new entry is the fourth record, counted from 0, which here is also its place in the
        // sorted list.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->itemData(3).toInt(), 3);
        // The list is filled anew with the added entry and shows no selection, although an entry
        // was taken into the fields.
        QCOMPARE(fixture::Element<QComboBox>(fenster, "cbxTelefon")->currentIndex(), -1);
        // Saved when the dialog closed, before the program ends.
        QVERIFY(
            DateiLesen(Programm() + "Kalvino.dat")->ends_with("Ida\r\nNeu\r\n0043\r\n9\r\n#\r\n"));
        fenster.close();
    }
};

// Widgets need a full application object, which this main creates before the test object.
QTEST_MAIN(NumberEntryTest)
#include "number_entry_test.moc"
