// The dial request behind the dial button, with a scripted line, tel: lookup and dialog
// seam: the network-prefix choice, the dial string each way, the refusals and messages, and
// a line call's reports in the status bar and on the dial button.
#include "controls/qt_text.hpp"
#include "dialing/gui/call_controller.hpp"
#include "dialing/gui/network_prefix_dialog.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "fixtures/scripted_line.hpp"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace brisomat;

namespace {

// The tests choose a provider by its position here: 0 is 01013, 1 is 01033, which is left out when
// dialling, and 2 is 010012. A changed order changes the expected numbers.
const std::vector<TTabellenZeile> Zeilen{
    {"Alpha", "01013 - 60/60", "0.100"},
    {"Deutsche Telekom (ISDN)", "01033 - 60/60", "0.200"},
    {"Gamma", "010012 - 1/1", "0.300"},
};

// The window parts the controller works on, and its seams.
struct TAufbau {
    // Members are destroyed in reverse order, so the controller goes first and the window, which
    // owns the label and the button as its children, goes last. The window must therefore stay the
    // first member and the controller the last.
    QWidget Fenster;
    QLabel* Status = new QLabel(&Fenster);
    QPushButton* Knopf = new QPushButton(&Fenster);
    fixture::TSkriptDialoge Dialoge;
    fixture::TSkriptLeitung Leitung;
    fixture::TSkriptTelHandler TelHandler;
    TAnrufsteuerung Steuerung{&Fenster, Dialoge, &TelHandler, &Leitung, Status, Knopf};
};

// What the dialog showed, copied while it was open, since the tests look at it after the dialog
// has closed. Aktuell starts at -2 because a list without a current row reports -1.
struct TDialogBild {
    bool Gezeigt = false;
    QStringList Zeilen;
    int Aktuell = -2;
    QString Titel;
    QSize Groesse;
    QFont Schrift;
    int Zeilenhoehe = 0;
};

// Answers the network-prefix dialog once it shows: clicks line `zeile`, then OK or Cancel.
void DialogBeantworten(TDialogBild& bild, int zeile, bool ok) {
    // Waehlen blocks while the dialog is open, so this has to be called before it. The zero timer
    // then fires in the dialog's own event loop. The line and the button are captured by value
    // because this function has returned by then; bild is a reference and must outlive the dialog.
    QTimer::singleShot(0, [&bild, zeile, ok] {
        auto* dialog = qobject_cast<TDlgNetzvorwahl*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        bild.Gezeigt = true;
        // The list and the buttons are found by object name, so renaming them in the dialog breaks
        // these tests.
        auto* liste = dialog->findChild<QListWidget*>(QStringLiteral("lbNetzvorwahlen"));
        for (int i = 0; i < liste->count(); ++i)
            bild.Zeilen << liste->item(i)->text();
        bild.Aktuell = liste->currentRow();
        bild.Titel = dialog->windowTitle();
        bild.Groesse = dialog->size();
        bild.Schrift = liste->font();
        bild.Zeilenhoehe = liste->visualItemRect(liste->item(0)).height();
        if (zeile > 0)
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(liste->item(zeile)).center());
        // This click closes the dialog and lets the blocked Waehlen go on.
        QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? QStringLiteral("btnOK")
                                                             : QStringLiteral("btnAbbrechen")),
                          Qt::LeftButton);
    });
}

// Message boxes that let the line report while they are open, as a modal box's event loop
// does; answered with their default button.
class TWaehrendMeldung final : public IDialoge {
public:
    // The function passed in runs inside Meldung, before the box is answered, so the controller
    // gets line reports while it is still waiting for that answer.
    explicit TWaehrendMeldung(std::function<void()> waehrend) : Waehrend(std::move(waehrend)) {}
    QMessageBox::StandardButton Meldung(QWidget*, const TMeldungsbox& box) override {
        Waehrend();
        return box.Standard;
    }
    // The remaining calls answer as if opening had failed or the user had cancelled.
    bool UrlOeffnen(const QUrl&) override { return false; }
    bool DateiOeffnen(const QString&) override { return false; }
    QString DateiWaehlen(QWidget*, TDateiwahl, const QString&, const QString&,
                         const QString&) override {
        return {};
    }
    QString OrdnerWaehlen(QWidget*, const QString&, const QString&) override { return {}; }

private:
    std::function<void()> Waehrend;
};

// Settings for handing the number to the dialer program. The outside-line prefix counts only with
// automatisch set: 030 1234567 by way of 01033 becomes 0301234567 without it and 00301234567 with
// it.
TWaehleinstellungen Wahlhilfe(bool automatisch = false, const char* prefix = "0") {
    return {true, automatisch, prefix, {}};
}

// Settings for dialling on the modem line. The device name given here is the one the scripted line
// must be asked to open.
TWaehleinstellungen Modem(bool automatisch = false, const char* prefix = "0") {
    return {false, automatisch, prefix, QStringLiteral("/dev/ttyUSB3")};
}

} // namespace

// Qt Test runs each private slot as one test. Every slot builds its own controller and parts, so
// no call state carries over from one to the next.
class CallControllerTest : public QObject {
    Q_OBJECT

private slots:
    void dialogShowsTheRowsAndCancelDialsNothing() {
        TAufbau a;
        TDialogBild bild;
        DialogBeantworten(bild, 2, false);
        a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("1234567"), Modem());
        QVERIFY(bild.Gezeigt);
        // Prefixes are padded to nine characters so that the dashes line up: 01013 gets four
        // blanks, 010012 three.
        QCOMPARE(bild.Zeilen, (QStringList{QStringLiteral("01013    -   Alpha"),
                                           QStringLiteral("01033    -   Deutsche Telekom (ISDN)"),
                                           QStringLiteral("010012   -   Gamma")}));
        // The first line is selected from the start, so OK without a click takes the first
        // provider.
        QCOMPARE(bild.Aktuell, 0);
        QCOMPARE(bild.Titel, QStringLiteral("Netzvorwahl auswählen"));
        // The design's size at least, wide enough for the title beside a title bar's
        // buttons, rows tall enough for descenders.
        QVERIFY(bild.Groesse.width() >= 231 && bild.Groesse.height() >= 144);
        QVERIFY(bild.Groesse.width() >= QFontMetrics(QApplication::font()).horizontalAdvance(bild.Titel) + 100);
        QVERIFY(bild.Zeilenhoehe >= QFontMetrics(bild.Schrift).height());
        // The prefixes line up: every character is as wide as any other.
        const QFontMetrics masse(bild.Schrift);
        QCOMPARE(masse.horizontalAdvance(QStringLiteral("iiii")),
                 masse.horizontalAdvance(QStringLiteral("WWWW")));
        QCOMPARE(bild.Schrift.pixelSize(), 11);
        // Cancel must reach neither way of dialling: no device is opened, no link is handed over,
        // and no message appears.
        QVERIFY(a.Leitung.Geraete.isEmpty());
        QVERIFY(a.Dialoge.Meldungen.empty());
        QVERIFY(a.Dialoge.Urls.empty());
    }

    void dialerOpensTheTelLink() {
        struct Fall {
            int Zeile;
            bool Automatisch;
            const char* Vorwahl;
            const char* Durchwahl;
            const char* Link;
        };
        // In the last row the outside line is off, so 010012, 0043 and 1555# are joined. The hash
        // is written as %23, since a bare one would begin the fragment part of the link.
        const Fall faelle[] = {
            {0, true, "030", "123 45 67", "tel:0010130301234567"},
            {1, false, "030", "1234567", "tel:0301234567"},
            {1, true, "030", "1234567", "tel:00301234567"},
            {2, false, "0043", "1 555#", "tel:01001200431555%23"},
        };
        for (const Fall& f : faelle) {
            TAufbau a;
            TDialogBild bild;
            DialogBeantworten(bild, f.Zeile, true);
            a.Steuerung.Waehlen(Zeilen, QString::fromLatin1(f.Vorwahl),
                                QString::fromLatin1(f.Durchwahl), Wahlhilfe(f.Automatisch));
            QCOMPARE(a.Dialoge.Urls.size(), 1u);
            QCOMPARE(a.Dialoge.Urls[0].toString(QUrl::FullyEncoded), QString::fromLatin1(f.Link));
            QVERIFY(a.Dialoge.Meldungen.empty());
            // Once the link is handed over the controller has no call to follow, so the button
            // stays usable.
            QVERIFY(a.Knopf->isEnabled());
            QVERIFY(a.Leitung.Geraete.isEmpty());
        }
    }

    void dialerWithoutTelHandler() {
        // Two ways to fail: with no program registered for tel: the link is not even tried, and
        // with one registered the attempt itself fails. The user gets the same kind of message
        // both times.
        for (const bool registriert : {false, true}) {
            TAufbau a;
            a.TelHandler.Vorhanden = registriert;
            a.Dialoge.OeffnenGelingt = false;
            TDialogBild bild;
            DialogBeantworten(bild, 0, true);
            a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("1234567"),
                                Wahlhilfe());
            QCOMPARE(a.Dialoge.Urls.size(), registriert ? 1u : 0u);
            QCOMPARE(a.Dialoge.Meldungen.size(), 1u);
            QCOMPARE(a.Dialoge.Meldungen[0].Art, QMessageBox::Critical);
            QVERIFY(a.Dialoge.Meldungen[0].Text.contains(QStringLiteral("(tel:)")));
            // The message has to say that nothing was dialled, so the user does not wait for a
            // call.
            QVERIFY(a.Dialoge.Meldungen[0].Text.contains(QStringLiteral("nicht gewählt")));
        }
    }

    void okWithoutAreaCodeNumberOrProvider() {
        {
            TAufbau a;
            TDialogBild bild;
            DialogBeantworten(bild, 0, true);
            // The area code is missing here. It is asked for even for local calls, and the line
            // must not be opened.
            a.Steuerung.Waehlen(Zeilen, {}, QStringLiteral("1234567"), Modem());
            QCOMPARE(a.Dialoge.Meldungen.size(), 1u);
            QCOMPARE(a.Dialoge.Meldungen[0].Titel, QStringLiteral("Hinweis"));
            QCOMPARE(a.Dialoge.Meldungen[0].Text,
                     QStringLiteral("Bitte auch bei Ortsgesprächen die Telefonvorwahl mit "
                                    "eingeben!"));
            QVERIFY(a.Leitung.Geraete.isEmpty());
        }
        {
            TAufbau a;
            TDialogBild bild;
            DialogBeantworten(bild, 0, true);
            // A missing number, unlike a missing area code, ends the request without a message.
            a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), {}, Wahlhilfe());
            QVERIFY(a.Dialoge.Meldungen.empty());
            QVERIFY(a.Dialoge.Urls.empty());
        }
        {
            // An empty table: the list is empty and OK dials nothing, saying why.
            TAufbau a;
            TDialogBild bild;
            DialogBeantworten(bild, 0, true);
            a.Steuerung.Waehlen({}, QStringLiteral("030"), QStringLiteral("1234567"), Modem());
            QVERIFY(bild.Gezeigt);
            QVERIFY(bild.Zeilen.isEmpty());
            QCOMPARE(a.Dialoge.Texte(),
                     QStringList{QStringLiteral(
                         "Die Tabelle enthält keinen Anbieter. Es wird nicht gewählt.")});
            QVERIFY(a.Leitung.Geraete.isEmpty());
        }
    }

    void refusedDialStringsAreNotDialled() {
        struct Fall {
            TWaehleinstellungen Einstellungen;
            const char* Durchwahl;
            const char* Fehlerteil;
        };
        // The first character that is not allowed is the one named, so "0;H" reports the semicolon
        // and not the letter. The comma is refused on the way through the dialer. In the last row
        // the outside line is off and adds nothing to the 31.
        const Fall faelle[] = {
            {Modem(true, "0;H"), "1234567", "das Zeichen \";\""},
            {Wahlhilfe(true, "0,"), "1234567", "das Zeichen \",\""},
            // 01013, 030 and 23 digits: 31 characters.
            {Modem(), "12345678901234567890123", "länger als 30 Zeichen"},
        };
        for (const Fall& f : faelle) {
            TAufbau a;
            TDialogBild bild;
            DialogBeantworten(bild, 0, true);
            a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), QString::fromLatin1(f.Durchwahl),
                                f.Einstellungen);
            QCOMPARE(a.Dialoge.Meldungen.size(), 1u);
            QVERIFY2(a.Dialoge.Meldungen[0].Text.contains(QString::fromUtf8(f.Fehlerteil)),
                     qPrintable(a.Dialoge.Meldungen[0].Text));
            // The string is checked before either way is used, so a refused one opens no device
            // and no link and leaves the button free.
            QVERIFY(a.Leitung.Geraete.isEmpty());
            QVERIFY(a.Dialoge.Urls.empty());
            QVERIFY(a.Knopf->isEnabled());
        }
    }

    void lineCallReportsInTheStatusBar() {
        using A = TLeitungsart;
        // One report from the line and what must hold right after it. Aufgelegt is the total
        // number of hang-ups since the call began, not those caused by this step.
        struct Schritt {
            TLeitungsmeldung Meldung;
            const char* Status;
            bool KnopfFrei;
            int Aufgelegt;
        };
        struct Fall {
            const char* Name;
            std::vector<Schritt> Schritte;
            // Only the connected call shows a box; all other outcomes are told in the status bar.
            int Meldungen; // message boxes shown
        };
        const std::string grund = GrundModemStumm;
        // The rules behind the rows: the controller hangs up once, on the connection or on the
        // disconnect, whichever comes first. Idle frees the button and clears the status after a
        // connected call, but leaves the text of a disconnect standing. A failed call frees the
        // button at once and is not hung up. An unlisted disconnect mode adds no word, so its text
        // ends in a blank.
        const Fall faelle[] = {
            {"connected, confirmed, idle",
             {{{A::Waehlt}, "W\xE4hle Nummer...", false, 0},
              {{A::Vermittelt}, "...", false, 0},
              {{A::Verbunden}, "Verbunden: 0010130301234567", false, 1},
              {{A::Ruhe}, "", true, 1}},
             1},
            {"busy",
             {{{A::Waehlt}, "W\xE4hle Nummer...", false, 0},
              {{A::Besetzt}, "Besetzt", false, 0},
              {{A::Getrennt, TTrennart::Besetzt}, "Verbindung beendet besetzt", false, 1},
              {{A::Ruhe}, "Verbindung beendet besetzt", true, 1}},
             0},
            {"other disconnect mode",
             {{{A::Getrennt, TTrennart::Andere}, "Verbindung beendet ", false, 1},
              {{A::Ruhe}, "Verbindung beendet ", true, 1}},
             0},
            {"silent modem",
             {{{A::Waehlt}, "W\xE4hle Nummer...", false, 0},
              {{A::Fehlgeschlagen, TTrennart::Andere, grund},
               "Fehler: Anruf fehlgeschlagen - das Modem antwortet nicht",
               true,
               0},
              // A late report of the ended call changes nothing.
              {{A::Verbunden},
               "Fehler: Anruf fehlgeschlagen - das Modem antwortet nicht",
               true,
               0}},
             0},
            {"hang-up refused",
             {{{A::Getrennt, TTrennart::Normal}, "Verbindung beendet normal", false, 1},
              {{A::AuflegenFehlgeschlagen}, "Fehler beim Auflegen", true, 1}},
             0},
        };
        for (const Fall& f : faelle) {
            TAufbau a;
            TDialogBild bild;
            DialogBeantworten(bild, 0, true);
            // The outside line is switched on here, so the string is 0 + 01013 + 030 + 1234567.
            a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("123 45 67"),
                                Modem(true));
            QCOMPARE(a.Leitung.Geraete, QStringList{QStringLiteral("/dev/ttyUSB3")});
            QCOMPARE(a.Leitung.Gewaehlt, std::vector<std::string>{"0010130301234567"});
            // The button is locked as soon as dialling starts, before the line has reported
            // anything, so a second click cannot start another call.
            QVERIFY2(!a.Knopf->isEnabled(), f.Name);
            for (const Schritt& s : f.Schritte) {
                // The effects are checked straight after each report without running the event
                // loop, so the controller has to act on a report directly.
                a.Leitung.Melde(s.Meldung.Art, s.Meldung.Trennart, s.Meldung.Grund);
                // The expected texts are Latin-1, with \xE4 for the umlaut, and need converting
                // before the comparison.
                QCOMPARE(a.Status->text(), ZuQString(s.Status));
                QVERIFY2(a.Knopf->isEnabled() == s.KnopfFrei, f.Name);
                QVERIFY2(a.Leitung.Aufgelegt == s.Aufgelegt, f.Name);
            }
            QVERIFY2(static_cast<int>(a.Dialoge.Meldungen.size()) == f.Meldungen, f.Name);
            // However the call went, the line must be closed and the controller idle again, ready
            // for the next request.
            QVERIFY2(!a.Leitung.Offen, f.Name);
            QCOMPARE(a.Steuerung.Zustand(), TAnrufZustand::Ruhe);
        }
    }

    void connectionMessage() {
        TAufbau a;
        TDialogBild bild;
        DialogBeantworten(bild, 1, true);
        a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("1234567"), Modem());
        a.Leitung.Melde(TLeitungsart::Verbunden);
        QCOMPARE(a.Dialoge.Meldungen.size(), 1u);
        QCOMPARE(a.Dialoge.Meldungen[0].Titel, QStringLiteral("Verbindung hergestellt!"));
        QCOMPARE(a.Dialoge.Meldungen[0].Text,
                 QStringLiteral("Bitte jetzt schnell den Hörer abnehmen!"));
        QCOMPARE(a.Dialoge.Meldungen[0].Knoepfe, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(a.Status->text(), QStringLiteral("Verbunden: 0301234567"));
        // The modem's own end of the call after the hang-up does not hang up twice.
        a.Leitung.Melde(TLeitungsart::Getrennt, TTrennart::Normal);
        QCOMPARE(a.Leitung.Aufgelegt, 1);
    }

    // The connected box runs its own event loop; the line ends the call while it is open.
    void callEndsWhileTheConnectionMessageIsOpen() {
        // The parts are set up by hand because TAufbau is tied to the scripted dialogs. The
        // controller again comes after everything it refers to.
        QWidget fenster;
        QLabel status(&fenster);
        QPushButton knopf(&fenster);
        fixture::TSkriptLeitung leitung;
        fixture::TSkriptTelHandler telHandler;
        // Disconnect and idle arrive while the controller is still handling the connected report,
        // so the call is over before the box returns.
        TWaehrendMeldung dialoge([&leitung] {
            leitung.Melde(TLeitungsart::Getrennt, TTrennart::Normal);
            leitung.Melde(TLeitungsart::Ruhe);
        });
        TAnrufsteuerung steuerung(&fenster, dialoge, &telHandler, &leitung, &status, &knopf);
        TDialogBild bild;
        DialogBeantworten(bild, 0, true);
        steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("1234567"), Modem());
        leitung.Melde(TLeitungsart::Verbunden);
        // The disconnect has already hung up. When the box returns, the controller must notice
        // that the call has ended, or it would hang up a second time.
        QCOMPARE(leitung.Aufgelegt, 1);
        // The text of the disconnect must survive the return from the box and not be replaced by
        // that of the connection.
        QCOMPARE(status.text(), QStringLiteral("Verbindung beendet normal"));
        QVERIFY(knopf.isEnabled());
        QCOMPARE(steuerung.Zustand(), TAnrufZustand::Ruhe);
    }

    // The real box: it closes by itself when the far end hangs up while it is open.
    void pickUpBoxClosesWhenTheCallEnds() {
        QWidget fenster;
        QLabel status(&fenster);
        QPushButton knopf(&fenster);
        fixture::TSkriptLeitung leitung;
        fixture::TSkriptTelHandler telHandler;
        TDesktopDialoge dialoge;
        TAnrufsteuerung steuerung(&fenster, dialoge, &telHandler, &leitung, &status, &knopf);
        TDialogBild bild;
        DialogBeantworten(bild, 0, true);
        steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("1234567"), Modem());
        QString gezeigt;
        // Set only after Waehlen has returned. Queued earlier, it would fire in the event loop of
        // the network-prefix dialog, before there is a connection.
        QTimer::singleShot(0, [&] {
            // If no box is open, the text stays empty and the comparison further down fails, but
            // the reports are still sent.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box)
                gezeigt = box->text();
            leitung.Melde(TLeitungsart::Getrennt, TTrennart::Normal);
            leitung.Melde(TLeitungsart::Ruhe);
        });
        bool vonHandGeschlossen = false;
        // If the box does not close by itself, this timer closes it after three seconds and
        // records that. The test then fails instead of hanging.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, [&vonHandGeschlossen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                vonHandGeschlossen = true;
                box->done(QMessageBox::Ok);
            }
        });
        // The timer must be running before the connected report, because that call does not return
        // until the box is closed.
        notbremse.start(3000);
        leitung.Melde(TLeitungsart::Verbunden);
        QCOMPARE(gezeigt, QStringLiteral("Bitte jetzt schnell den Hörer abnehmen!"));
        // The box was closed by the end of the call and not by the timer.
        QVERIFY(!vonHandGeschlossen);
        QCOMPARE(status.text(), QStringLiteral("Verbindung beendet normal"));
        QCOMPARE(leitung.Aufgelegt, 1);
        QVERIFY(knopf.isEnabled());
    }

    void deviceCannotBeOpened() {
        TAufbau a;
        a.Leitung.OeffnenGelingt = false;
        TDialogBild bild;
        DialogBeantworten(bild, 0, true);
        a.Steuerung.Waehlen(Zeilen, QStringLiteral("030"), QStringLiteral("1234567"), Modem());
        QCOMPARE(a.Status->text(), QStringLiteral("Fehler: Kann keine Verbindung herstellen!"));
        // The device could not be opened, so no number may be passed to the line.
        QVERIFY(a.Leitung.Gewaehlt.empty());
        // The button is free and the controller idle again, so the user can try once more after
        // the error.
        QVERIFY(a.Knopf->isEnabled());
        QCOMPARE(a.Steuerung.Zustand(), TAnrufZustand::Ruhe);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CallControllerTest)
#include "call_controller_test.moc"
