// "Hilfe → Inhalt" and F1 open the user manual through the dialog seam: from beside the
// program in a build, from share/doc for an installed program, and a message when it is
// missing or nothing opens it.
#include "app/gui/main_window.hpp"
#include "data/files.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/find_child.hpp"
#include "fixtures/scripted_dialogs.hpp"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace brisomat;

// Each test lays out a throwaway program folder, starts a TForm1 on it, triggers the help action
// and then reads from the scripted dialogs which files were to be opened and which messages
// appeared. The clock and the dialogs are members that outlive each test's window, which is handed
// their addresses. The folder must be prepared before the window is built, since the data file
// belongs to its start.
class ManualTest : public QObject {
    Q_OBJECT

private:
    TFesteUhr Uhr{TZeitpunkt{2026, 12, 16, 10, 0, 0}};
    fixture::TSkriptDialoge Dialoge;

    // A program folder (bin/ of a prefix) and, when `handbuch` is given, the manual's start
    // page at that place relative to it.
    static std::string Vorbereiten(const QTemporaryDir& ordner, const char* handbuch) {
        const std::string programm = ordner.path().toStdString() + "/bin/";
        // An empty string tells the caller that the folder could not be made.
        if (!QDir().mkpath(QString::fromStdString(programm)))
            return {};
        DateiErsetzen(programm + "Anbieter.dat", fixture::DatenDatei(fixture::KleinerDatensatz()));
        if (handbuch) {
            const QString seite = QString::fromStdString(programm + handbuch + "index.html");
            // The place may start with "../" and name several folders that do not exist yet;
            // mkpath creates them all, and the file can be written only after that.
            QDir().mkpath(QFileInfo(seite).absolutePath());
            DateiErsetzen(seite.toStdString(), "<!DOCTYPE html><title>Handbuch</title>");
        }
        return programm;
    }

private slots:
    // Besides dropping recorded files and messages, this puts OeffnenGelingt back to its default
    // after a test has cleared it.
    void init() { Dialoge = {}; }

    void opensTheManualWhereverItLies_data() {
        QTest::addColumn<QString>("ort");
        // Written without "..": for the installed row the window has to pass on a cleaned path,
        // because the test compares plain strings.
        QTest::addColumn<QString>("erwartet"); // relative to the temporary folder
        QTest::newRow("build") << QStringLiteral("handbuch/") << QStringLiteral("bin/handbuch/index.html");
        QTest::newRow("installed") << QStringLiteral("../share/doc/brisomat/handbuch/")
                                   << QStringLiteral("share/doc/brisomat/handbuch/index.html");
    }

    void opensTheManualWhereverItLies() {
        QFETCH(QString, ort);
        QFETCH(QString, erwartet);
        QTemporaryDir ordner;
        const std::string programm = Vorbereiten(ordner, ort.toLatin1().constData());
        TForm1 fenster(TProgrammUmgebung{programm, programm + "Kalvino.ini", &Uhr, &Dialoge});
        fenster.show();
        // Qt delivers a shortcut only to an active window, so F1 would be lost without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QAction* inhalt = fixture::Element<QAction>(fenster, "mmiInhalt");
        QVERIFY(inhalt->isEnabled());
        QTest::keyClick(&fenster, Qt::Key_F1);
        inhalt->trigger();
        const QString seite = QDir(ordner.path()).filePath(erwartet);
        // The page is expected twice, once for F1 and once for the triggered action.
        QCOMPARE(Dialoge.Dateien, QStringList({seite, seite}));
        QVERIFY(Dialoge.Meldungen.empty());
        fenster.close();
    }

    void missingOrUnopenedManualIsReported() {
        QTemporaryDir ordner;
        const std::string programm = Vorbereiten(ordner, nullptr);
        TForm1 fenster(TProgrammUmgebung{programm, programm + "Kalvino.ini", &Uhr, &Dialoge});
        fixture::Element<QAction>(fenster, "mmiInhalt")->trigger();
        QVERIFY(Dialoge.Dateien.isEmpty());
        QCOMPARE(Dialoge.Texte(), QStringList{QStringLiteral("Das Handbuch ist nicht installiert.")});

        // The page appears while the window is already open, so the manual must be looked up at
        // each call and not just at start.
        Vorbereiten(ordner, "handbuch/");
        Dialoge.OeffnenGelingt = false;
        fixture::Element<QAction>(fenster, "mmiInhalt")->trigger();
        // The message of the first attempt is still in the list, hence the last one.
        QCOMPARE(Dialoge.Texte().last(),
                 QStringLiteral("Es ist kein Programm eingerichtet, das das Handbuch \"%1\" öffnet.")
                     .arg(QString::fromStdString(programm) + "handbuch/index.html"));
        fenster.close();
    }
};

QTEST_MAIN(ManualTest)
#include "manual_test.moc"
