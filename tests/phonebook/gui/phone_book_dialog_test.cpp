// The phone-book dialog and the business card, driven by clicks and typing: new, edit and
// delete with the "Achtung" question, entries of equal name told apart by their place,
// input the file cannot hold, and a read-only book.
#include "data/files.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "phonebook/gui/phone_book_dialog.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace brisomat;

namespace {

// Runs `schritt` on the modal window that the next click opens.
void ImModalenFenster(std::function<void(QWidget*)> schritt) {
    // Has to be set up before the click, because the click does not return while the modal window
    // is open; the timer then fires in that window's event loop. `schritt` is copied, as this
    // function has returned by then.
    QTimer::singleShot(0, [schritt] {
        QWidget* fenster = QApplication::activeModalWidget();
        QVERIFY(fenster);
        // The step must end by closing the window, or the click that opened it never returns.
        schritt(fenster);
    });
}

// Stops with the button's name as the message when there is no such button, so a renamed one is
// easy to find.
void Klick(QWidget* fenster, const char* name) {
    auto* knopf = fenster->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(knopf, name);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// Fills the business card's four fields by typing (empty texts leave a field as it is
// apart from clearing it) and confirms or cancels it.
void KarteAusfuellen(QWidget* karte, const QStringList& felder, const char* knopf) {
    // `felder` is matched to these names by position and may be shorter: {"Hans", "Meier", "0172"}
    // leaves edTelPrivatDurchwahl untouched. More than four entries would read past the array.
    const char* namen[] = {"edVorname", "edNachname", "edTelPrivatVorwahl", "edTelPrivatDurchwahl"};
    for (int i = 0; i < felder.size(); ++i) {
        auto* feld = karte->findChild<QLineEdit*>(QString::fromLatin1(namen[i]));
        QVERIFY(feld);
        // Selecting everything and pressing Delete removes the old text first; otherwise the typed
        // text would be added to it.
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Delete);
        QTest::keyClicks(feld, felder[i]);
    }
    Klick(karte, knopf);
}

QStringList Zeilen(const QListWidget* liste) {
    QStringList zeilen;
    for (int i = 0; i < liste->count(); ++i)
        zeilen << liste->item(i)->text();
    return zeilen;
}

// `welche` counts from 0 among the lines with exactly this text, which is how a test reaches the
// second of two equal names. The test fails here when there are too few.
void ZeileWaehlen(QListWidget* liste, const QString& text, int welche = 0) {
    const auto treffer = liste->findItems(text, Qt::MatchExactly);
    QVERIFY(treffer.size() > welche);
    // The rectangle is relative to the viewport, so the click has to go there and not to the list
    // itself.
    const QRect r = liste->visualItemRect(treffer[welche]);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// A test opens its own book on the same file path and a dialog on top of it. Business cards are
// modal and handled by ImModalenFenster, while questions and messages go to Dialoge, which answers
// from its script and records them.
class PhoneBookDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    fixture::TSkriptDialoge Dialoge;
    std::string Datei() const { return Ordner.path().toStdString() + "/Kalvino.dat"; }

private slots:
    void init() {
        // Clears answers and messages left by the test before, because the tests count the
        // messages from zero.
        Dialoge = {};
        // Makes the test start with an empty book. The result is ignored, since before the first
        // test there is no file to remove.
        std::remove(Datei().c_str());
    }

    void newEditDelete() {
        TAdressbuch buch(Datei());
        TdlgTelefonbuch dialog(buch, Dialoge, nullptr);
        dialog.show();
        auto* lbNamen = dialog.findChild<QListWidget*>(QStringLiteral("lbNamen"));
        QVERIFY(lbNamen);
        QCOMPARE(lbNamen->count(), 0);
        // The design's size, larger when the font needs more room.
        QVERIFY(dialog.width() >= 307 && dialog.height() >= 262);

        ImModalenFenster([](QWidget* karte) {
            QCOMPARE(karte->windowTitle(), QStringLiteral("Visitenkarte"));
            KarteAusfuellen(karte, {"Hans", "Meier", "0561", "123"}, "btnUebernehmen");
        });
        Klick(&dialog, "btnNeu");
        ImModalenFenster([](QWidget* karte) {
            // With two texts given, the telephone fields stay empty; the empty first name leaves
            // "Abel, " with its comma and blank in the list.
            KarteAusfuellen(karte, {"", "Abel"}, "btnUebernehmen");
        });
        Klick(&dialog, "btnNeu");
        // A cancelled card must not leave an entry, so "Nie" is missing from the list below.
        ImModalenFenster([](QWidget* karte) { KarteAusfuellen(karte, {"Nie"}, "btnAbbrechen"); });
        Klick(&dialog, "btnNeu");
        QCOMPARE(Zeilen(lbNamen), QStringList({"Abel, ", "Meier, Hans"}));
        QCOMPARE(buch.GetPerson(0), (TPerson{"Hans", "Meier", "0561", "123"}));

        // A new last name moves the line to its sorted place.
        ZeileWaehlen(lbNamen, QStringLiteral("Abel, "));
        ImModalenFenster([](QWidget* karte) {
            auto* vorname = karte->findChild<QLineEdit*>(QStringLiteral("edNachname"));
            // The card opens filled with the selected entry.
            QCOMPARE(vorname->text(), QStringLiteral("Abel"));
            KarteAusfuellen(karte, {"Eva", "Zorn"}, "btnUebernehmen");
        });
        Klick(&dialog, "btnBearbeiten");
        QCOMPARE(Zeilen(lbNamen), QStringList({"Meier, Hans", "Zorn, Eva"}));
        // Editing replaces the entry at its place: Zorn is still person 1, where Abel was.
        QCOMPARE(buch.GetPerson(1).Nachname, std::string("Zorn"));

        // Deleting asks first; No keeps the entry, nothing selected deletes nothing.
        ZeileWaehlen(lbNamen, QStringLiteral("Meier, Hans"));
        // The answer is set before the click, because the question is answered from the script
        // during it.
        Dialoge.Antworten = {QMessageBox::No};
        Klick(&dialog, "btnLoeschen");
        QCOMPARE(buch.Count(), 2);
        QCOMPARE(Dialoge.Meldungen.back().Titel, QStringLiteral("Achtung"));
        QCOMPARE(Dialoge.Meldungen.back().Text,
                 QStringLiteral("Soll der Eintrag wirklich gelöscht werden?"));
        Dialoge.Antworten = {QMessageBox::Yes};
        Klick(&dialog, "btnLoeschen");
        QCOMPARE(Zeilen(lbNamen), QStringList({"Zorn, Eva"}));
        QCOMPARE(buch.Count(), 1);
        // Removing person 0 moves the later entries down by one, so Eva, who was person 1, is now
        // person 0.
        QCOMPARE(buch.GetPerson(0).Vorname, std::string("Eva"));
        lbNamen->clearSelection();
        // The answer is Yes, so it is the missing selection that keeps the entry and not a
        // refusal.
        Dialoge.Antworten = {QMessageBox::Yes};
        Klick(&dialog, "btnLoeschen");
        QCOMPARE(buch.Count(), 1);
        // One message for each of the three clicks on btnLoeschen, the last one without a
        // selection included.
        QCOMPARE(Dialoge.Meldungen.size(), std::size_t{3});
    }

    void equalNamesByTheirPlace() {
        TAdressbuch buch(Datei());
        // The index -1 adds a new entry at the end, so these two become persons 0 and 1.
        buch.SetPerson(-1, {"Hans", "Meier", "0561", "1"});
        buch.SetPerson(-1, {"Hans", "Meier", "0171", "2"});
        TdlgTelefonbuch dialog(buch, Dialoge, nullptr);
        dialog.show();
        auto* lbNamen = dialog.findChild<QListWidget*>(QStringLiteral("lbNamen"));
        // Both lines read "Meier, Hans"; the area code 0171 checked in the card proves that the
        // second line leads to person 1.
        ZeileWaehlen(lbNamen, QStringLiteral("Meier, Hans"), 1);
        ImModalenFenster([](QWidget* karte) {
            QCOMPARE(karte->findChild<QLineEdit*>(QStringLiteral("edTelPrivatVorwahl"))->text(),
                     QStringLiteral("0171"));
            KarteAusfuellen(karte, {"Hans", "Meier", "0172"}, "btnUebernehmen");
        });
        Klick(&dialog, "btnBearbeiten");
        // The first entry of the same name has to stay as it was.
        QCOMPARE(buch.GetPerson(0).TelPrivatVorwahl, std::string("0561"));
        QCOMPARE(buch.GetPerson(1).TelPrivatVorwahl, std::string("0172"));

        ZeileWaehlen(lbNamen, QStringLiteral("Meier, Hans"), 1);
        QTest::mouseDClick(lbNamen->viewport(), Qt::LeftButton, {},
                           lbNamen->visualItemRect(lbNamen->item(1)).center());
        // A double-click takes the entry over: the dialog is accepted and gives the entry's index
        // in the book.
        QCOMPARE(dialog.Uebernommen(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void takeOverWithoutSelectionOnlyCloses() {
        TAdressbuch buch(Datei());
        buch.SetPerson(-1, {"Hans", "Meier", "0561", "1"});
        TdlgTelefonbuch dialog(buch, Dialoge, nullptr);
        dialog.show();
        Klick(&dialog, "btnUebernehmen");
        QVERIFY(!dialog.isVisible());
        // -1 tells the caller that no entry was chosen, although the dialog was closed with the
        // button that takes one over.
        QCOMPARE(dialog.Uebernommen(), -1);
    }

    void cardRefusesWhatCannotBeSaved() {
        TAdressbuch buch(Datei());
        TdlgTelefonbuch dialog(buch, Dialoge, nullptr);
        dialog.show();
        bool nochOffen = false;
        // The flag can be captured by reference because the click below blocks until the card is
        // closed, so this step runs while the variable is alive.
        ImModalenFenster([&nochOffen](QWidget* karte) {
            KarteAusfuellen(karte, {"*", "Stern"}, "btnUebernehmen");
            // Read between the two attempts: the refused "*" must leave the card open for a
            // correction, while "**" is accepted and closes it.
            nochOffen = karte->isVisible();
            KarteAusfuellen(karte, {"**", "Stern"}, "btnUebernehmen");
        });
        Klick(&dialog, "btnNeu");
        QVERIFY(nochOffen);
        // Exactly one message, so the second attempt went through without an objection.
        QCOMPARE(Dialoge.Texte(),
                 QStringList({"Der Vorname \"*\" kann nicht gespeichert werden: ein einzelner "
                              "Stern kennzeichnet im Telefonbuch einen leeren Eintrag."}));
        QCOMPARE(buch.Count(), 1);
        QCOMPARE(buch.GetPerson(0).Vorname, std::string("**"));
    }

    void unreadableBookIsReadOnly() {
        // A folder in the place of the file makes the book unreadable without changing any access
        // rights.
        QVERIFY(QDir(Ordner.path()).mkpath(QStringLiteral("Kalvino.dat/x")));
        TAdressbuch buch(Datei());
        TdlgTelefonbuch dialog(buch, Dialoge, nullptr);
        dialog.show();
        for (const char* name : {"btnNeu", "btnBearbeiten", "btnLoeschen"})
            QVERIFY(!dialog.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled());
        auto* hinweis = dialog.findChild<QLabel*>(QStringLiteral("lblSchreibschutz"));
        // isVisible() is true only when the dialog itself is shown, so show() has to come first.
        QVERIFY(hinweis->isVisible());
        QVERIFY(hinweis->text().contains(QString::fromStdString(Datei())));
        // Removes both levels, since the std::remove in init() could not delete a folder that
        // still holds another.
        QVERIFY(QDir(Ordner.path()).rmpath(QStringLiteral("Kalvino.dat/x")));
    }
};

QTEST_MAIN(PhoneBookDialogTest)
#include "phone_book_dialog_test.moc"
