// The program as a whole: its window icon, and the real program file ended by a signal,
// which must close the window the normal way so that the settings are saved.
#include "app/gui/main_window.hpp"
#include "app/gui/program_icon.hpp"
#include "build_paths.hpp"
#include "data/files.hpp"
#include "fixtures/data_fixture.hpp"
#include "fixtures/scripted_dialogs.hpp"
#include "settings/ini_file.hpp"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fstream>

using namespace brisomat;

namespace {

// True once the process has handlers for SIGTERM and SIGINT: a signal sent earlier would
// meet the default action and end the process without saving.
bool SignaleAbgefangen(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("SigCgt:", 0) == 0) {
            const unsigned long long maske = std::stoull(zeile.substr(7), nullptr, 16);
            const unsigned long long beide = (1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1));
            return (maske & beide) == beide;
        }
    return false;
}

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Ordner;
    std::string Programm() const { return Ordner.path().toStdString() + "/"; }

    // Starts a copy of the program in the temporary folder (a portable program: its
    // settings go beside it), sends the signal once it can take it, and waits for the end.
    void StartenUndBeenden(QProcess& prozess, int signal) {
        const QString programm = Ordner.filePath(QStringLiteral("brisomat"));
        QFile::remove(programm);
        QVERIFY(QFile::copy(QStringLiteral(BRISOMAT_PROGRAM), programm));
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("HOME"), Ordner.filePath(QStringLiteral("home")));
        umgebung.remove(QStringLiteral("XDG_CONFIG_HOME"));
        prozess.setProcessEnvironment(umgebung);
        prozess.setWorkingDirectory(Ordner.path());
        prozess.start(programm, {});
        QVERIFY(prozess.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(SignaleAbgefangen(prozess.processId()), 30000);
        QCOMPARE(::kill(static_cast<pid_t>(prozess.processId()), signal), 0);
        QVERIFY(prozess.waitForFinished(60000));
        QCOMPARE(prozess.exitStatus(), QProcess::NormalExit);
    }

private slots:
    void init() {
        QVERIFY(Ordner.isValid());
        QDir(Ordner.path()).removeRecursively();
        QVERIFY(QDir().mkpath(Ordner.path()));
        QVERIFY(DateiErsetzen(Programm() + "Anbieter.dat",
                              fixture::DatenDatei(fixture::KleinerDatensatz())));
    }

    void windowCarriesTheProgramIcon() {
        TFesteUhr uhr{TZeitpunkt{2026, 12, 14, 9, 0, 0}};
        fixture::TSkriptDialoge dialoge;
        TForm1 fenster({Programm(), Programm() + "Kalvino.ini", &uhr, &dialoge});
        const QIcon symbol = fenster.windowIcon();
        for (const int groesse : {16, 256})
            QVERIFY2(symbol.availableSizes().contains(QSize(groesse, groesse)),
                     qPrintable(QString::number(groesse)));
        const QImage klein = symbol.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(klein.size(), QSize(16, 16));
        QVERIFY(klein.pixelColor(8, 8).alpha() > 0); // drawn, not blank
        fenster.close();
    }

    // The icon decodes its pictures as they are asked for; every size, mode and pixel
    // ratio still gets the pixmap an icon of all its pictures gives.
    void programIconAnswersAsAnIconOfAllItsPictures() {
        QIcon alle;
        for (const int groesse : {16, 32, 48, 256})
            alle.addFile(QStringLiteral(":/icons/brisomat-%1.png").arg(groesse),
                         QSize(groesse, groesse));
        for (const int groesse : {8, 16, 24, 32, 40, 48, 64, 256, 300})
            for (const QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
                for (const qreal dichte : {1.0, 2.0}) {
                    const QString fall = QStringLiteral("size %1, mode %2, ratio %3")
                                             .arg(groesse)
                                             .arg(int(modus))
                                             .arg(dichte);
                    // A fresh icon each time: only the picture this size needs is decoded.
                    const QIcon symbol = ProgrammSymbol();
                    const QSize g(groesse, groesse);
                    QCOMPARE(symbol.actualSize(g, modus), alle.actualSize(g, modus));
                    const QPixmap bild = symbol.pixmap(g, dichte, modus);
                    QVERIFY2(!bild.isNull(), qPrintable(fall));
                    QVERIFY2(bild.devicePixelRatio() ==
                                 alle.pixmap(g, dichte, modus).devicePixelRatio(),
                             qPrintable(fall));
                    QVERIFY2(bild.toImage() == alle.pixmap(g, dichte, modus).toImage(),
                             qPrintable(fall));
                    const auto gemalt = [&](const QIcon& icon) {
                        QImage flaeche(g * dichte, QImage::Format_ARGB32_Premultiplied);
                        flaeche.setDevicePixelRatio(dichte);
                        flaeche.fill(Qt::transparent);
                        QPainter maler(&flaeche);
                        icon.paint(&maler, QRect(QPoint(0, 0), g), Qt::AlignCenter, modus);
                        return flaeche;
                    };
                    QVERIFY2(gemalt(symbol) == gemalt(alle), qPrintable(fall));
                }
        QCOMPARE(ProgrammSymbol().availableSizes(), alle.availableSizes());
        QCOMPARE(ProgrammSymbol().availableSizes(QIcon::Disabled),
                 alle.availableSizes(QIcon::Disabled));
    }

    void signalClosesTheWindowAndSaves_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalClosesTheWindowAndSaves() {
        QFETCH(int, signal);
        QProcess prozess;
        StartenUndBeenden(prozess, signal);
        QCOMPARE(prozess.exitCode(), 0);
        // The file exists only because the close wrote it: one flag per sample provider.
        const TIniDatei geschrieben(Programm() + "Kalvino.ini");
        QCOMPARE(geschrieben.ReadString(Einstellung::Festnetz), std::string("00"));
    }

    // A phone book whose second record lost a line is not rewritten by an end through a signal.
    void signalLeavesThePhoneBookAlone() {
        const std::string buch = Programm() + "Kalvino.dat";
        const std::string inhalt =
            "Hans\r\nMeier\r\n0561\r\n123\r\n#\r\nEva\r\nAbel\r\n0761\r\n#\r\n"
            "Otto\r\nBerg\r\n030\r\n999\r\n#\r\nJana\r\nKurz\r\n040\r\n555\r\n#\r\n";
        QVERIFY(DateiErsetzen(buch, inhalt));
        QProcess prozess;
        StartenUndBeenden(prozess, SIGTERM);
        QCOMPARE(prozess.exitCode(), 0);
        QCOMPARE(DateiLesen(buch), std::optional<std::string>(inhalt));
    }

    void failedSaveIsReported() {
        // A folder in the settings file's place: the file cannot be replaced.
        QVERIFY(QDir().mkpath(Ordner.filePath(QStringLiteral("Kalvino.ini"))));
        QProcess prozess;
        StartenUndBeenden(prozess, SIGTERM);
        QCOMPARE(prozess.exitCode(), 1);
        QVERIFY2(prozess.readAllStandardError().contains("settings could not be written"),
                 "no message on standard error");
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
