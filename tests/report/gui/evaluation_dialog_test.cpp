// The evaluation dialog on the sample data, driven by mouse and keys: its defaults, the
// preselection for a foreign call, the duration and count checks, the file-type buttons,
// the report written and opened, a file that cannot be written, and the main window's
// command.
#include "app/gui/main_window.hpp"
#include "build_paths.hpp"
#include "controls/qt_text.hpp"
#include "data/files.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "report/gui/evaluation_dialog.hpp"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

// Drives the evaluation dialog through its widgets and checks what reaches the outside: the
// messages and opened files recorded by the scripted dialogs, and the bytes of the report on disk.
// The sample data is loaded once and shared by the tests, while the record and the folder are
// reset before every test function. The helpers find controls by object name, type or click, and
// read the report back. Reports are written under relative names, so the process must be standing
// in the temporary folder whenever a dialog calculates.
class EvaluationDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    // A fixed Wednesday morning, so evaluations for the current time do not depend on the day the
    // test runs; the foreign call test relies on it for its "Montag - Freitag" heading.
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 10, 0, 0}};
    fixture::TSkriptDialoge Dialoge;
    TDatenbestand Daten;
    // Country names in the order of the loaded data, so an index in the dialog's list is also an
    // index into Daten.Laender.Laender.
    QStringList Laender;

    // Ends in a slash, so callers append a bare file name.
    std::string Programm() const { return Ordner.path().toStdString() + "/"; }

    // Gives the dialog pointers to this object's members, so they must outlive it. The
    // preselection is made before the window is shown. Returns null if the window does not appear
    // in time, which callers must check before using the result.
    std::unique_ptr<TAuswertungDialog> Oeffnen(bool ausland = false, int land = 0) {
        TAuswertungsUmgebung umgebung{&Daten, TParameter{}, 4, &Dialoge, &Uhr,
                                      {"https://brisomat.example/", "Hinweis"}};
        umgebung.Parameter.Tarifindex = TarifindexFern;
        auto dialog = std::make_unique<TAuswertungDialog>(umgebung);
        dialog->Vorbelegen(Laender, ausland, land);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return nullptr;
        return dialog;
    }

    // Searches the whole widget tree, tab pages included, for both name and type. A missing
    // control ends the run at once, so callers may use the pointer unchecked; QVERIFY could not
    // stand here because it returns without a value.
    template <class T> static T* Feld(QWidget* dialog, const char* name) {
        auto* feld = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!feld)
            qFatal("no control %s", name);
        return feld;
    }

    // Replaces an edit's text by typing over it, as the user does.
    static void Tippen(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        // Home followed by Shift+End selects the old text, and the first accepted character
        // replaces it. Key events pass through the field's input restrictions, which setText would
        // bypass.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(edit, text);
    }

    // Check boxes and radio buttons take the click on their box, at the left end.
    static void Klicken(QWidget* dialog, const char* name) {
        QWidget* feld = Feld<QWidget>(dialog, name);
        // A check box can be much wider than its box and label, and a click in its middle may then
        // miss the sensitive area. Push buttons take the click anywhere, so their centre will do.
        const QPoint punkt = qobject_cast<QPushButton*>(feld)
                                 ? feld->rect().center()
                                 : QPoint(8, feld->height() / 2);
        QTest::mouseClick(feld, Qt::LeftButton, {}, punkt);
    }

    static void Seite(QWidget* dialog, int index) {
        QTabBar* reiter = Feld<QTabWidget>(dialog, "pcAuswertung")->tabBar();
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(index).center());
    }

    // A file that cannot be read yields "<missing>", so a search for expected text fails. A search
    // for absent text would succeed on it, so such a check needs a positive one on the same report
    // first.
    std::string Bericht(const char* name) const {
        return DateiLesen(Programm() + name).value_or("<missing>");
    }

    // Result lines below the first hour heading of a text report, up to the empty line.
    static int ZeilenDerErstenStunde(const std::string& bericht) {
        const std::string kopf = "Ab 0 Uhr\r\n---------------\r\n";
        auto p = bericht.find(kopf);
        // Minus one keeps a missing heading apart from a heading with no results below it, which
        // gives 0.
        if (p == std::string::npos)
            return -1;
        p += kopf.size();
        int n = 0;
        // An empty line has its line end right at p, which stops the loop. For "A\r\nB\r\n\r\n"
        // the pairs p, e are 0, 1 and 3, 4, then 6, 6 ends it with n = 2. A last line without a
        // line end is not counted.
        for (auto e = bericht.find("\r\n", p); e != std::string::npos && e > p;
             p = e + 2, e = bericht.find("\r\n", p))
            ++n;
        return n;
    }

private slots:
    void initTestCase() {
        QVERIFY(Ordner.isValid());
        QVERIFY(QDir::setCurrent(Ordner.path())); // report names are relative to it
        Daten = DatenbestandLaden(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat", Uhr);
        QVERIFY(!Daten.KeineDaten());
        // Activates every provider, so the expected result counts do not hang on which ones the
        // sample file marks as active.
        for (int i = 0; i < Daten.Festnetz.Count(); ++i)
            Daten.Festnetz.SetAktiv(i, true);
        for (const TLand& land : Daten.Laender.Laender)
            Laender << ZuQString(land.Name);
    }

    // Qt Test calls this before each test function, not before each case of a loop inside one.
    // Resetting the scripted dialogs also undoes a changed OeffnenGelingt.
    void init() {
        Dialoge = {};
        QDir(Ordner.path()).removeRecursively();
        QVERIFY(QDir().mkpath(Ordner.path()));
        // The folder made again is a new directory under the old path. Without this call the
        // process would still stand in the deleted one, and relative report names would fail.
        QVERIFY(QDir::setCurrent(Ordner.path()));
    }

    void defaults() {
        auto d = Oeffnen();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Tarifauswertung"));
        // The design's size, larger where the font needs more room; not resizable.
        QVERIFY(d->width() >= 426 && d->height() >= 323);
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QCOMPARE(Feld<QTabWidget>(d.get(), "pcAuswertung")->currentIndex(), 0);
        // An is the checked state and Aktiv the enabled state. They are independent:
        // rbKeineAuswahl is checked although it is disabled.
        const struct {
            const char* Name;
            bool An, Aktiv;
        } kaesten[] = {
            {"cbOrtsbereich", false, true},   {"cbCity", false, true},
            {"cbFerngespraech", true, true},  {"cbMobilfunk", false, true},
            {"cbInternet", false, false},     {"rbTXTDatei", true, true},
            {"rbHTMLDatei", false, true},     {"cbFarbig", false, false},
            {"rbJetzt", true, true},          {"rbBeides", false, true},
            {"cbAuslandauswerten", false, true}, {"rbKeineAuswahl", true, false},
            {"rbWelt", false, false},         {"cbName", true, true},
            {"cbNetzvorwahl", true, true},    {"cbKosten", true, true},
            {"cbTaktung", false, true},       {"rbTXTStandard", true, true},
            {"rbHTMLStandard", true, true},   {"rbHTMLUebersicht", false, true},
        };
        for (const auto& k : kaesten) {
            auto* knopf = Feld<QAbstractButton>(d.get(), k.Name);
            QVERIFY2(knopf->isChecked() == k.An, k.Name);
            QVERIFY2(knopf->isEnabled() == k.Aktiv, k.Name);
        }
        // The three duration fields together give 0:10:01, that is 601 seconds.
        const std::pair<const char*, const char*> texte[] = {
            {"ednqAnzahl", "5"}, {"StdED", "0"}, {"MinED", "10"}, {"SekED", "1"},
            {"edDateiname", "Auswertung.txt"},
        };
        for (const auto& [name, text] : texte)
            QCOMPARE(Feld<QLineEdit>(d.get(), name)->text(), QString::fromLatin1(text));
        // The country list is filled even while it is disabled.
        auto* land = Feld<QComboBox>(d.get(), "cbxLand");
        QCOMPARE(land->count(), Laender.size());
        QCOMPARE(land->currentIndex(), 0);
        QVERIFY(!land->isEnabled());
        QVERIFY(!Feld<QWidget>(d.get(), "btnLandhinzu")->isEnabled());
        QCOMPARE(Feld<QListWidget>(d.get(), "lbAuswahl")->count(), 0);
        QVERIFY(Feld<QPushButton>(d.get(), "btnBerechnen")->isDefault());
        // The count field takes digits only.
        auto* anzahl = Feld<QLineEdit>(d.get(), "ednqAnzahl");
        // The old "5" is selected when typing starts; the letters are refused and the 7 takes its
        // place.
        Tippen(anzahl, QStringLiteral("a7x"));
        QCOMPARE(anzahl->text(), QStringLiteral("7"));
    }

    void foreignCallPreselectsCountryAndTab() {
        auto d = Oeffnen(true, 3);
        QVERIFY(d);
        QCOMPARE(Feld<QTabWidget>(d.get(), "pcAuswertung")->currentIndex(), 1);
        QVERIFY(Feld<QCheckBox>(d.get(), "cbAuslandauswerten")->isChecked());
        QVERIFY(!Feld<QCheckBox>(d.get(), "cbFerngespraech")->isChecked());
        auto* land = Feld<QComboBox>(d.get(), "cbxLand");
        QCOMPARE(land->currentIndex(), 3);
        QVERIFY(land->isEnabled());
        // Each click switches the list's enabled state.
        Klicken(d.get(), "cbAuslandauswerten");
        QVERIFY(!land->isEnabled());
        Klicken(d.get(), "cbAuslandauswerten");
        QVERIFY(land->isEnabled());

        Klicken(d.get(), "btnBerechnen");
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const std::string bericht = Bericht("Auswertung.txt");
        const std::string name = Daten.Laender.Laender[3].Name;
        // The country's name stands directly below the day heading, so its block is the first one
        // in the report.
        QVERIFY(bericht.find("\r\n\r\n\r\nMontag - Freitag\r\n" + name + "\r\n") != std::string::npos);
        // The literal is split because "c" is a hex digit and would otherwise be read as part of
        // the escape \xE4.
        QVERIFY(bericht.find("Ferngespr\xE4" "ch\r\n") == std::string::npos); // not ticked
    }

    void zeroDurationWarnsOnceAndEvaluates601Seconds() {
        auto d = Oeffnen();
        QVERIFY(d);
        Tippen(Feld<QLineEdit>(d.get(), "MinED"), QStringLiteral("0"));
        Tippen(Feld<QLineEdit>(d.get(), "SekED"), QStringLiteral("0"));
        Klicken(d.get(), "btnBerechnen");
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t(1));
        QCOMPARE(Dialoge.Meldungen[0].Text,
                 QStringLiteral("Die Gesprächsdauer wurde auf 10 Minuten und 1 Sekunde erhöht!"));
        QCOMPARE(Dialoge.Meldungen[0].Titel,
                 QStringLiteral("Fehler bei der Eingabe der Gesprächsdauer"));
        QCOMPARE(Dialoge.Meldungen[0].Knoepfe, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The raised duration is used for the evaluation, 10 × 60 + 1 = 601 seconds, but is not
        // written back to the field.
        QCOMPARE(Feld<QLineEdit>(d.get(), "MinED")->text(), QStringLiteral("0"));
        QVERIFY(Bericht("Auswertung.txt").find("von 10:01 Minuten\r\n") != std::string::npos);
        // The name in the field is relative, yet the file is opened by its absolute path.
        QCOMPARE(Dialoge.Dateien, QStringList{QDir(Ordner.path()).filePath("Auswertung.txt")});
        QVERIFY(!d->isVisible());
    }

    void countAboveTheTableRowsIsLowered() {
        const struct {
            const char* Eingabe;
            const char* Anzahl;
            int Zeilen;
        } faelle[] = {{"12", "4", 4}, {"9", "9", 9}, {"0", "1", 1}};
        for (const auto& f : faelle) {
            auto d = Oeffnen();
            QVERIFY(d);
            Tippen(Feld<QLineEdit>(d.get(), "ednqAnzahl"), QString::fromLatin1(f.Eingabe));
            Klicken(d.get(), "btnBerechnen");
            QCOMPARE(Feld<QLineEdit>(d.get(), "ednqAnzahl")->text(), QString::fromLatin1(f.Anzahl));
            QCOMPARE(ZeilenDerErstenStunde(Bericht("Auswertung.txt")), f.Zeilen);
        }
    }

    void fileTypeButtonsPresetTheNameAndFormatTabChoosesTheLayout() {
        auto d = Oeffnen();
        QVERIFY(d);
        auto* name = Feld<QLineEdit>(d.get(), "edDateiname");
        // A name typed by hand does not survive a click on a file type; the preset replaces it.
        Tippen(name, QStringLiteral("meins.txt"));
        Klicken(d.get(), "rbHTMLDatei");
        QCOMPARE(name->text(), QStringLiteral("Auswertung.html"));
        QVERIFY(!Feld<QRadioButton>(d.get(), "rbTXTDatei")->isChecked());
        Klicken(d.get(), "rbTXTDatei");
        QCOMPARE(name->text(), QStringLiteral("Auswertung.txt"));
        Klicken(d.get(), "rbHTMLDatei");

        Seite(d.get(), 2);
        Klicken(d.get(), "rbHTMLUebersicht");
        Klicken(d.get(), "btnBerechnen");
        const std::string bericht = Bericht("Auswertung.html");
        // rfind with position 0 can match only at the start, so this checks how the file begins.
        QVERIFY(bericht.rfind("<html>\r\n<head>\r\n<meta", 0) == 0);
        QVERIFY(bericht.find("bgcolor=\"#82acff\"") != std::string::npos);
        // "Hinweis" is the publisher's note that Oeffnen puts into the environment.
        QVERIFY(bericht.find("<b>Alle Angaben ohne Gew\xE4hr! Hinweis</b>") != std::string::npos);
        QCOMPARE(Dialoge.Dateien, QStringList{QDir(Ordner.path()).filePath("Auswertung.html")});
        QVERIFY(Dialoge.Meldungen.empty());
    }

    // No program opens the file: the user is told where it is.
    void withoutAProgramTheMessageNamesTheFile() {
        Dialoge.OeffnenGelingt = false;
        auto d = Oeffnen();
        QVERIFY(d);
        Klicken(d.get(), "btnBerechnen");
        const QString datei = QDir(Ordner.path()).filePath("Auswertung.txt");
        // The attempt to open is recorded even though it fails, and the written path is still
        // reported by the dialog below.
        QCOMPARE(Dialoge.Dateien, QStringList{datei});
        QCOMPARE(Dialoge.Texte(),
                 QStringList{QStringLiteral("Die Auswertung ist in der Datei \"%1\" gespeichert. "
                                            "Es ist kein Programm eingerichtet, das sie öffnet.")
                                 .arg(datei)});
        QCOMPARE(d->Geschrieben(), datei);
    }

    void unwritableFileIsReportedAndNotOpened() {
        auto d = Oeffnen();
        QVERIFY(d);
        Tippen(Feld<QLineEdit>(d.get(), "edDateiname"), QStringLiteral("fehlt/bericht.txt"));
        Klicken(d.get(), "btnBerechnen");
        // This message quotes the name as typed, not the absolute path.
        QCOMPARE(Dialoge.Texte(),
                 QStringList{QStringLiteral("Die Auswertung konnte nicht in die Datei "
                                            "\"fehlt/bericht.txt\" geschrieben werden: Der Ordner "
                                            "existiert nicht.")});
        QCOMPARE(Dialoge.Meldungen[0].Art, QMessageBox::Critical);
        QVERIFY(Dialoge.Dateien.isEmpty());
        QVERIFY(d->Geschrieben().isEmpty());
        QVERIFY(!d->isVisible()); // the dialog closes all the same

        // A duration pasted as text is no number: a message, and no file.
        auto e = Oeffnen();
        QVERIFY(e);
        // setText skips the checks that typed keys go through, so the "x" reaches the calculation.
        // With the untouched defaults the text becomes "x:10:1".
        Feld<QLineEdit>(e.get(), "StdED")->setText(QStringLiteral("x"));
        Klicken(e.get(), "btnBerechnen");
        // The record still holds the first dialog's message, so the new one is the second, at
        // index 1.
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t(2));
        QVERIFY(Dialoge.Meldungen[1].Text.startsWith(QStringLiteral("Die Gesprächsdauer \"x:10:1\"")));
        QVERIFY(!QFile::exists(QStringLiteral("Auswertung.txt")));
    }

    void mainWindowCommandOpensTheDialogUnlessDataIsMissing() {
        const std::string programm = Programm();
        // init has just emptied the folder, so there are settings but no provider file, and the
        // first window starts without data.
        QVERIFY(DateiErsetzen(programm + "Kalvino.ini", "[Option]\r\nFestnetz=1111\r\n"));
        {
            TForm1 ohneDaten(TProgrammUmgebung{programm, programm + "Kalvino.ini", &Uhr, &Dialoge});
            ohneDaten.findChild<QTimer*>(QStringLiteral("SekTimer"))->stop();
            QVERIFY(ohneDaten.Zustand().KeineDaten);
            // Starts as a non-null pointer, so a null afterwards proves both that the timer ran
            // and that no modal dialog was open.
            QWidget* gesehen = &ohneDaten;
            QTimer::singleShot(0, [&] { gesehen = QApplication::activeModalWidget(); });
            ohneDaten.findChild<QAction*>(QStringLiteral("mmiTarifauswertung"))->trigger();
            QTest::qWait(20);
            QCOMPARE(gesehen, nullptr);
        }
        const auto muster = DateiLesen(std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat");
        QVERIFY(DateiErsetzen(programm + "Anbieter.dat", *muster));
        TForm1 fenster(TProgrammUmgebung{programm, programm + "Kalvino.ini", &Uhr, &Dialoge});
        fenster.findChild<QTimer*>(QStringLiteral("SekTimer"))->stop();
        QVERIFY(fenster.findChild<QAction*>(QStringLiteral("mmiTarifauswertung"))->isEnabled());
        auto* ausland = fenster.findChild<QComboBox*>(QStringLiteral("cbxAusland"));
        QTest::mouseClick(fenster.findChild<QCheckBox*>(QStringLiteral("cbAusland")), Qt::LeftButton);
        ausland->setCurrentIndex(2);
        // A failed check inside the lambda returns from the lambda alone. The flag, set after the
        // checks, lets the test function notice that they were not completed.
        bool geprueft = false;
        // Must be scheduled before the trigger, which does not return until the modal dialog
        // closes. The timer fires in the dialog's own event loop, where it inspects the dialog and
        // then closes it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TAuswertungDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(Feld<QComboBox>(dialog, "cbxLand")->currentIndex(), 2);
            QCOMPARE(Feld<QComboBox>(dialog, "cbxLand")->count(), ausland->count());
            QCOMPARE(Feld<QTabWidget>(dialog, "pcAuswertung")->currentIndex(), 1);
            geprueft = true;
            Klicken(dialog, "btnAbbrechen");
        });
        // The tool button runs the menu entry's command.
        QAction* knopf = fenster.findChild<QAction*>(QStringLiteral("tbtnTarifauswertung"));
        QVERIFY(knopf && knopf->isEnabled());
        knopf->trigger();
        QVERIFY(geprueft);
        // Cancelling leaves no report, opens nothing and keeps the status bar empty.
        QVERIFY(!QFile::exists(QStringLiteral("Auswertung.txt")));
        QVERIFY(Dialoge.Dateien.isEmpty());
        auto* status = fenster.findChild<QLabel*>(QStringLiteral("stbPanel0"));
        QVERIFY(status->text().isEmpty());

        // After writing, the status bar names the file.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TAuswertungDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Klicken(dialog, "btnBerechnen");
        });
        // Returns once the click on btnBerechnen has closed the dialog, so the status text can be
        // read straight away.
        knopf->trigger();
        QCOMPARE(status->text(), QStringLiteral("Auswertung gespeichert: %1")
                                     .arg(QDir(Ordner.path()).filePath("Auswertung.txt")));
    }
};

QTEST_MAIN(EvaluationDialogTest)
#include "evaluation_dialog_test.moc"
