// The settings dialog driven by clicks and keys: what it shows on a first start, what OK
// writes back and Cancel does not, the quick selections and the folder chooser.
#include "data/files.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "settings/gui/settings_dialog.hpp"

#include <QTemporaryDir>
#include <QSpinBox>
#include <QtTest>
#include <memory>

using namespace brisomat;

namespace {

// Opens the settings dialog on sample providers, operates it with clicks and keys, and then
// inspects the provider lists, the parameters and the saved file. Before each test, init rebuilds
// this shared state, and Oeffnen hands it to a new dialog. Accepting takes three steps in a fixed
// order: click OK, set Anwenden, destroy the dialog, because the values go back only on
// destruction. The file is then read through a fresh TIniDatei or straight from disk, so that the
// checks see what was really saved and not what is held in memory.
struct TArt {
    bool CallByCall, PreSelection, Regional;
};

// Builds a fixed-line provider whose three flags in `art` decide which lists of the dialog show
// it. The tariff rows are all alike, as the tests here look only at names and selection.
TAnbieterDaten Festnetz(const char* name, TArt art, bool aktiv, const char* netzvorwahl = "01011") {
    TAnbieterDaten a;
    a.Name = name;
    a.CallByCall = art.CallByCall;
    a.PreSelection = art.PreSelection;
    a.Regional = art.Regional;
    a.Aktiv = aktiv;
    a.Netzvorwahl = netzvorwahl;
    a.Tarife.resize(TarifzeilenFestnetz, TTarife{"60#60", "", "", "", ""});
    return a;
}

// Builds an internet provider. A non-empty `zusatz` appears in brackets after the name, so "Netz"
// with "Tag" is listed as "Netz (Tag)", while an empty one leaves just "Web".
TAnbieterDaten Internet(const char* name, const char* zusatz, const char* grundgebuehr,
                        bool aktiv) {
    TAnbieterDaten a;
    a.Internet = true;
    a.Name = name;
    TAnbieterAngaben& angaben = a.Angaben.Aendern();
    angaben.Namenszusatz = zusatz;
    angaben.Grundgebuehr = grundgebuehr;
    a.Aktiv = aktiv;
    return a;
}

// Turns a list into comparable text, with a star after each selected entry: a selected "Alpha"
// becomes "Alpha*". One comparison thus covers order, wording and selection.
QStringList Auswahl(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text() + (liste->item(i)->isSelected() ? "*" : "");
    return texte;
}

// The keys of the settings file in the order they stand there.
QStringList Schluessel(const std::string& text) {
    // Section headers drop out because they hold no "=", and "Festnetz=1" gives "Festnetz".
    // Decoding as Latin-1 maps each byte to one character, which lets a key such as "Fenstergröße"
    // match. Duplicates are kept, so a key written twice would show up.
    QStringList schluessel;
    for (const QString& zeile : QString::fromLatin1(text.c_str()).split("\r\n"))
        if (zeile.contains('='))
            schluessel << zeile.section('=', 0, 0);
    return schluessel;
}

} // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    // A pointer, so that init can replace the object once the old file has been removed.
    std::unique_ptr<TIniDatei> Ini;
    TFestnetzAnbieter Fest;
    TInternetAnbieter Netz;
    TParameter Parameter;
    fixture::TSkriptDialoge Dialoge;

    std::string Pfad() const { return Ordner.path().toStdString() + "/Kalvino.ini"; }

    // Returns the dialog as an owning pointer because the tests must choose the moment of its
    // destruction, which is when values are written back. The dialog works on this object's
    // members, so it has to be gone before init replaces them for the next test.
    std::unique_ptr<TTelcoPoolDialog> Oeffnen() {
        auto dialog = std::make_unique<TTelcoPoolDialog>(
            TTelcoPoolDialog::TQuellen{
                *Ini,
                Fest,
                Netz,
                Parameter,
                {QStringLiteral("Afghanistan"), QStringLiteral("Österreich")},
                Dialoge},
            nullptr);
        dialog->show();
        // QVERIFY leaves its function with a bare return, which would not compile in a function
        // that returns a value. Inside the lambda it only ends the lambda: a failure is recorded,
        // and the dialog is still returned.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(dialog.get())); }();
        return dialog;
    }

    // Aborts the whole program when the control is missing, so callers can use the result without
    // a null check. A renamed control therefore stops the run with its name in the message.
    template <typename T> static T* Element(QWidget* dialog, const char* name) {
        T* element = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!element)
            qFatal("control %s missing", name);
        return element;
    }

    // Clicks the list entry at that row.
    static void EintragKlicken(QListWidget* liste, int zeile) {
        // Item views take mouse events on their viewport, and visualItemRect gives coordinates
        // relative to it; clicking the list widget itself would miss the entry. Nothing scrolls
        // here, so the row must already be in view.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(zeile)).center());
    }

    // Clicks a check box or radio button on its mark, which is inside the part that reacts
    // however wide the layout makes the button.
    static void Ankreuzen(QAbstractButton* knopf) {
        QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
    }

    // Switches pages by clicking the tab, so that the controls of that page are visible before a
    // test clicks them.
    static void Seite(QWidget* dialog, int seite) {
        QTabWidget* seiten = Element<QTabWidget>(dialog, "pcSeiten");
        QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {},
                          seiten->tabBar()->tabRect(seite).center());
    }

private slots:
    // QtTest runs this before each test function. Removing the file first matters, because the new
    // TIniDatei must start without keys left by the test before.
    void init() {
        QVERIFY(Ordner.isValid());
        std::remove(Pfad().c_str());
        Ini = std::make_unique<TIniDatei>(Pfad());
        // The positions matter, since the tests ask IsAktiv by index. The two "Gamma" at 1 and 2
        // differ only in being active, "Doppel" at 4 belongs to two lists, and "Zeta" at 5 is
        // shown only under regional although its call-by-call flag is set.
        Fest = TFestnetzAnbieter({Festnetz("Alpha", {true, false, false}, true),
                                  Festnetz("Gamma", {true, false, false}, false),
                                  Festnetz("Gamma", {true, false, false}, true),
                                  Festnetz("Null190", {true, false, false}, true, "019001"),
                                  Festnetz("Doppel", {false, true, true}, false),
                                  Festnetz("Zeta", {true, false, true}, false)});
        // "Web" has index 0 and "Netz" index 1, but the dialog lists "Netz (Tag)" first, so a row
        // in LBInternet is not the provider's index.
        Netz = TInternetAnbieter(
            {Internet("Web", "", "0#10", true), Internet("Netz", "Tag", "0", false)});
        Parameter = TParameter{};
        Dialoge = fixture::TSkriptDialoge{};
    }

    void firstStartShowsListsAndDefaults() {
        auto dialog = Oeffnen();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Einstellungen"));
        // The design's size, larger where the font needs more room; not resizable.
        QVERIFY(dialog->width() >= 401 && dialog->height() >= 456);
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(Auswahl(Element<QListWidget>(dialog.get(), "LBCallbycall")),
                 QStringList({"Alpha*", "Gamma", "Gamma*", "Null190*"}));
        QCOMPARE(Auswahl(Element<QListWidget>(dialog.get(), "LBPreselect")),
                 QStringList({"Doppel"}));
        QCOMPARE(Auswahl(Element<QListWidget>(dialog.get(), "LBRegional")),
                 QStringList({"Doppel", "Zeta"}));
        QCOMPARE(Auswahl(Element<QListWidget>(dialog.get(), "LBInternet")),
                 QStringList({"Netz (Tag)", "Web*"}));
        QVERIFY(Element<QRadioButton>(dialog.get(), "rbFestnetz0")->isChecked());
        QVERIFY(Element<QRadioButton>(dialog.get(), "rbInternet0")->isChecked());

        QCOMPARE(Element<QComboBox>(dialog.get(), "CbxTarif")->currentText(),
                 QStringLiteral("Ortsgespräch (ohne Vorwahl)"));
        // The first of the two countries that Oeffnen passes in.
        QCOMPARE(Element<QComboBox>(dialog.get(), "CbxAusland")->currentText(),
                 QStringLiteral("Afghanistan"));
        QCOMPARE(Element<QLineEdit>(dialog.get(), "StdED")->text(), QStringLiteral("0"));
        QCOMPARE(Element<QLineEdit>(dialog.get(), "MinED")->text(), QStringLiteral("10"));
        QCOMPARE(Element<QLineEdit>(dialog.get(), "SekED")->text(), QStringLiteral("1"));
        const std::pair<const char*, bool> boxen[] = {
            {"CBTabFarbig", true},       {"CBTaktung", true},    {"cbFenstergroesse", false},
            {"cbMobilnummernAn", false}, {"cbDigitaluhr", true}, {"cbUpdate", false},
            {"CBAuswahl", true},         {"CBAutomatisch", false},
            {"cb01900xx", false},        {"cbMinTakt", false},
            {"cbPreiswarnung", true},    {"cbBlockwarnung", false}};
        // The name is passed as the message, so a failure tells which box of the table differs.
        for (const auto& [name, an] : boxen)
            QVERIFY2(Element<QCheckBox>(dialog.get(), name)->isChecked() == an, name);
        QCOMPARE(Element<QComboBox>(dialog.get(), "cbxWaehlweg")->currentText(),
                 QStringLiteral("Wählhilfe des Desktops"));
        QCOMPARE(Element<QLineEdit>(dialog.get(), "EDPrefix")->text(), QStringLiteral("0"));
        QCOMPARE(Element<QLineEdit>(dialog.get(), "EDVorwahl")->text(), QString());
        QCOMPARE(Element<QLineEdit>(dialog.get(), "EDModem")->text(),
                 QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(Element<QLineEdit>(dialog.get(), "ed_VerzeichnisDaten")->text(), QString());
        QCOMPARE(Element<QSpinBox>(dialog.get(), "seWarnvorlauf")->value(), 5);
    }

    void okWritesTheSelectionAndEveryKeyBack() {
        auto dialog = Oeffnen();
        QListWidget* cbc = Element<QListWidget>(dialog.get(), "LBCallbycall");
        EintragKlicken(cbc, 1); // the first "Gamma" on
        EintragKlicken(cbc, 2); // the second "Gamma" off
        // "Doppel" is also listed, unselected, in LBRegional, so from here the two lists disagree
        // about provider 4.
        EintragKlicken(Element<QListWidget>(dialog.get(), "LBPreselect"), 0);
        Seite(dialog.get(), TTelcoPoolDialog::SeiteInternet);
        // Row 0 is "Netz (Tag)", which is provider 1, hence the check of Netz.IsAktiv(1) below.
        // "Web" is left alone and must stay active.
        EintragKlicken(Element<QListWidget>(dialog.get(), "LBInternet"), 0);
        Seite(dialog.get(), TTelcoPoolDialog::SeiteOptionen);
        // This box starts ticked and the next one unticked, so the two clicks test one change in
        // each direction.
        Ankreuzen(Element<QCheckBox>(dialog.get(), "CBTabFarbig"));
        Ankreuzen(Element<QCheckBox>(dialog.get(), "CBAutomatisch"));
        QLineEdit* vorwahl = Element<QLineEdit>(dialog.get(), "EDVorwahl");
        QTest::mouseClick(vorwahl, Qt::LeftButton);
        QTest::keyClicks(vorwahl, QStringLiteral("030"));
        QLineEdit* prefix = Element<QLineEdit>(dialog.get(), "EDPrefix");
        QTest::mouseClick(prefix, Qt::LeftButton);
        // The field starts with "0"; deleting that one character leaves it empty. The checks below
        // need the empty prefix to be stored as such and not replaced by the "0" of a first start.
        QTest::keyClick(prefix, Qt::Key_End);
        QTest::keyClick(prefix, Qt::Key_Backspace);
        QComboBox* tarif = Element<QComboBox>(dialog.get(), "CbxTarif");
        tarif->setFocus();
        // Each key press moves one entry on, from index 0 to 2, the number expected later under
        // Tarifbereich.
        QTest::keyClick(tarif, Qt::Key_Down);
        QTest::keyClick(tarif, Qt::Key_Down);
        QTest::mouseClick(Element<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(Fest.IsAktiv(2)); // nothing goes back before the destruction
        // Set by the caller after OK, not by the button. The reset that follows runs the
        // destructor, which writes the values back, so swapping these two lines would access a
        // destroyed dialog.
        dialog->Anwenden = true;
        dialog.reset();

        QVERIFY(Fest.IsAktiv(0));
        QVERIFY(Fest.IsAktiv(1)); // each "Gamma" follows its own entry
        QVERIFY(!Fest.IsAktiv(2));
        QVERIFY(!Fest.IsAktiv(4)); // pre-selection ticked, regional list written last
        QVERIFY(Netz.IsAktiv(1));
        QVERIFY(Netz.IsAktiv(0));
        QVERIFY(!Parameter.Farbig);
        QVERIFY(Parameter.Automatisch);
        QCOMPARE(Parameter.Prefix, std::string());

        const TIniDatei datei(Pfad()); // flushed
        // The file did not exist before, so this list is all that the dialog writes, in its order,
        // including values nobody touched. The fixed-line and internet selections are not among
        // the keys; they go back into Fest and Netz. A setting added to the dialog has to be added
        // here at its place.
        QCOMPARE(Schluessel(datei.Text()),
                 QStringList({"Tarifbereich", "Ausland", "DauerStd", "DauerMin", "DauerSek",
                              "Farbig", "Taktung", "Digitaluhr", "Fenstergröße", "MobilnummernAn",
                              "Update", "Wahlhilfe", "Auswahl", "Prefix", "Automatisch", "Vorwahl",
                              "Modem", "Waehlweg", "Router", "RouterBenutzer", "RouterHTTPS",
                              "RouterTelefon", "Anrufmonitor", "Preiswarnung", "Warnvorlauf",
                              "Blockwarnung", "Daten"}));
        QCOMPARE(datei.ReadInteger(Einstellung::Tarifbereich), 2);
        QCOMPARE(datei.ReadString(Einstellung::Vorwahl), std::string("030"));
        QCOMPARE(datei.ReadString(Einstellung::Prefix), std::string());
        QCOMPARE(datei.ReadString(Einstellung::DauerMin), std::string("10"));
        QVERIFY(datei.ReadBool(Einstellung::Automatisch));
    }

    // The live meter's warnings: a stored lead time beyond the range shows as the longest;
    // the price warning off greys the lead time out; the block warning on.
    void meterWarningsAreReadAndWritten() {
        Ini->WriteInteger(Einstellung::Warnvorlauf, 500);
        auto dialog = Oeffnen();
        Seite(dialog.get(), TTelcoPoolDialog::SeiteOptionen);
        QSpinBox* vorlauf = Element<QSpinBox>(dialog.get(), "seWarnvorlauf");
        // The stored 500 lies above the spin box's upper limit and is cut to 60; one key press
        // down then gives the 59 checked in the file.
        QCOMPARE(vorlauf->value(), 60);
        vorlauf->setFocus();
        QTest::keyClick(vorlauf, Qt::Key_Down);
        // Must come after the key press, because unticking disables the lead time and a disabled
        // spin box takes no input. The value 59 is still written although the field is greyed out.
        Ankreuzen(Element<QCheckBox>(dialog.get(), "cbPreiswarnung"));
        QVERIFY(!vorlauf->isEnabled());
        Ankreuzen(Element<QCheckBox>(dialog.get(), "cbBlockwarnung"));
        QTest::mouseClick(Element<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);
        dialog->Anwenden = true;
        dialog.reset();
        const TIniDatei datei(Pfad());
        QVERIFY(!datei.ReadBool(Einstellung::Preiswarnung));
        QCOMPARE(datei.ReadInteger(Einstellung::Warnvorlauf), 59);
        QVERIFY(datei.ReadBool(Einstellung::Blockwarnung));
    }

    void cancelWritesNothingBackButSaves() {
        Ini->WriteString(Einstellung::Festnetz, "1"); // held in memory only
        {
            // The inner block destroys the dialog before the checks, and Anwenden is left
            // untouched, unlike in the tests that accept.
            auto dialog = Oeffnen();
            EintragKlicken(Element<QListWidget>(dialog.get(), "LBCallbycall"), 0);
            Ankreuzen(Element<QRadioButton>(dialog.get(), "rbFestnetz3"));
            Seite(dialog.get(), TTelcoPoolDialog::SeiteOptionen);
            Ankreuzen(Element<QCheckBox>(dialog.get(), "CBTaktung"));
            QTest::mouseClick(Element<QPushButton>(dialog.get(), "btnAbbrechen"), Qt::LeftButton);
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        QVERIFY(Fest.IsAktiv(0));
        QVERIFY(!Fest.IsAktiv(1));
        QVERIFY(Parameter.Taktung);
        // The exact text shows both halves of the rule: the pending value reached the disk, and
        // none of the dialog's own keys were added to it.
        QCOMPARE(DateiLesen(Pfad()).value(), std::string("[Option]\r\nFestnetz=1\r\n"));
    }

    void quickSelectionAndFiltersByClick() {
        auto dialog = Oeffnen();
        QListWidget* cbc = Element<QListWidget>(dialog.get(), "LBCallbycall");
        QListWidget* regional = Element<QListWidget>(dialog.get(), "LBRegional");
        QListWidget* internet = Element<QListWidget>(dialog.get(), "LBInternet");
        QCheckBox* ohne0190 = Element<QCheckBox>(dialog.get(), "cb01900xx");
        const auto klick = [](QAbstractButton* knopf) { Ankreuzen(knopf); };

        // Ticking takes the selection away from "Null190" alone, the provider built with the
        // prefix "019001"; the other entries keep their state.
        klick(ohne0190); // with "Individuelle Auswahl": only the 0190 provider goes
        QCOMPARE(Auswahl(cbc), QStringList({"Alpha*", "Gamma", "Gamma*", "Null190"}));
        klick(ohne0190); // unticking selects nothing again
        QCOMPARE(Auswahl(cbc), QStringList({"Alpha*", "Gamma", "Gamma*", "Null190"}));
        klick(ohne0190);
        // The box is ticked at this point, so "all" means all but "Null190". The choice reaches
        // the regional list as well.
        klick(Element<QRadioButton>(dialog.get(), "rbFestnetz3")); // "Alle Anbieter"
        QCOMPARE(Auswahl(cbc), QStringList({"Alpha*", "Gamma*", "Gamma*", "Null190"}));
        QCOMPARE(Auswahl(regional), QStringList({"Doppel*", "Zeta*"}));
        QCOMPARE(cbc->currentRow(), 0);
        // Unticking applies the radio button still in force, so "Null190" is selected now. Under
        // the individual selection above, the same click changed nothing.
        klick(ohne0190); // rule 3 again, now with the 0190 provider
        QCOMPARE(Auswahl(cbc), QStringList({"Alpha*", "Gamma*", "Gamma*", "Null190*"}));
        klick(Element<QRadioButton>(dialog.get(), "rbFestnetz1")); // "Alle bundesweit"
        QCOMPARE(Auswahl(regional), QStringList({"Doppel", "Zeta"}));
        klick(Element<QRadioButton>(dialog.get(), "rbFestnetz4")); // "Keiner"
        QCOMPARE(Auswahl(cbc), QStringList({"Alpha", "Gamma", "Gamma", "Null190"}));
        // The fixed-line buttons leave the internet list alone: it still has the selection set up
        // by init.
        QCOMPARE(Auswahl(internet), QStringList({"Netz (Tag)", "Web*"}));

        Seite(dialog.get(), TTelcoPoolDialog::SeiteInternet);
        // Selects "Netz", whose fee is "0", and also takes the selection away from "Web" with
        // "0#10"; the rule replaces the old selection and does not add to it.
        klick(Element<QRadioButton>(dialog.get(), "rbInternet2")); // no base fee
        QCOMPARE(Auswahl(internet), QStringList({"Netz (Tag)*", "Web"}));
        klick(Element<QRadioButton>(dialog.get(), "rbInternet3"));
        QCOMPARE(Auswahl(internet), QStringList({"Netz (Tag)*", "Web*"}));
        klick(Element<QRadioButton>(dialog.get(), "rbInternet0")); // no action of its own
        QCOMPARE(Auswahl(internet), QStringList({"Netz (Tag)*", "Web*"}));
        klick(Element<QRadioButton>(dialog.get(), "rbInternet4"));
        QCOMPARE(Auswahl(internet), QStringList({"Netz (Tag)", "Web"}));
        QCOMPARE(Auswahl(cbc), QStringList({"Alpha", "Gamma", "Gamma", "Null190"}));
    }

    void folderChoiceAndFreeText() {
        auto dialog = Oeffnen();
        Seite(dialog.get(), TTelcoPoolDialog::SeiteOptionen);
        QLineEdit* edit = Element<QLineEdit>(dialog.get(), "ed_VerzeichnisDaten");
        QPushButton* waehlen = Element<QPushButton>(dialog.get(), "btnVerzeichnisDaten");
        QCOMPARE(waehlen->text(), QStringLiteral("…"));
        // Answers for two folder questions in turn: a path, then a null string, which stands for a
        // cancelled chooser. The chosen path gets a trailing slash in the field.
        Dialoge.Wahlen = {QStringLiteral("/srv/Tarifdaten"), QString()};
        QTest::mouseClick(waehlen, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("/srv/Tarifdaten/"));
        QTest::mouseClick(waehlen, Qt::LeftButton); // cancelled: the text stays
        QCOMPARE(edit->text(), QStringLiteral("/srv/Tarifdaten/"));
        QCOMPARE(Dialoge.Waehlfragen,
                 QStringList({"Verzeichnis für Daten", "Verzeichnis für Daten"}));
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selects the whole text, so that the typing replaces the folder. The new text is no real
        // path and must reach the file exactly as typed, without the slash that the chooser's
        // result gets.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("irgendwas ?*"));
        QTest::mouseClick(Element<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);
        dialog->Anwenden = true;
        dialog.reset();
        QCOMPARE(TIniDatei(Pfad()).ReadString(Einstellung::Daten), std::string("irgendwas ?*"));
    }
};

// Provides main with an application object and runs the slots. As the Q_OBJECT class stands in a
// .cpp file, the .moc include after it is needed to bring in its meta-object code.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
