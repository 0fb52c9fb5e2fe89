// The desktop program: one main window on the user-interface thread.
#include "app/gui/main_window.hpp"
#include "app/gui/program_icon.hpp"
#include "app/startup.hpp"
#include "controls/qt_translations.hpp"
#include "data/version.hpp"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT end the program the way the menu command "Beenden" does, so the
// settings are saved. A signal handler may do almost nothing: it writes one byte into a
// socket pair, and the event loop, which watches the other end, closes the window.
int SignalPaar[2] = {-1, -1};

extern "C" void SignalMelden(int) {
    const int gespeichert = errno;
    const char zeichen = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalPaar[0], &zeichen, 1);
    errno = gespeichert;
}

bool BeendenSignaleAbfangen() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPaar) != 0)
        return false;
    // A full socket must not block the handler: one byte waiting is enough.
    ::fcntl(SignalPaar[0], F_SETFL, ::fcntl(SignalPaar[0], F_GETFL) | O_NONBLOCK);
    struct sigaction aktion {};
    aktion.sa_handler = SignalMelden;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &aktion, nullptr) == 0 &&
           ::sigaction(SIGINT, &aktion, nullptr) == 0;
}

} // namespace

int main(int argc, char** argv) {
    // Before anything else: a signal that arrives while the window is still being built
    // waits in the socket until the event loop runs.
    const bool signaleAbgefangen = BeendenSignaleAbfangen();
    QApplication app(argc, argv);
    if (!brisomat::QtTexteDeutsch(app))
        std::cerr << "brisomat: Qt's German texts are missing (package qt6-translations-l10n)\n";
    QApplication::setApplicationName(QString::fromLatin1(brisomat::ProgrammName));
    QApplication::setDesktopFileName(QStringLiteral("example.brisomat.Brisomat"));
    QApplication::setWindowIcon(brisomat::ProgrammSymbol());
    const std::string programmOrdner = QApplication::applicationDirPath().toStdString() + "/";
    const QString konfiguration =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(konfiguration);
    brisomat::TSystemUhr uhr;
    brisomat::TDesktopDialoge dialoge;
    const brisomat::TProgrammUmgebung umgebung{
        programmOrdner,
        brisomat::EinstellungsPfad(programmOrdner, konfiguration.toStdString() + "/"), &uhr,
        &dialoge};
    brisomat::TForm1 fenster(umgebung);

    std::unique_ptr<QSocketNotifier> signalMelder;
    if (signaleAbgefangen) {
        signalMelder = std::make_unique<QSocketNotifier>(SignalPaar[1], QSocketNotifier::Read);
        QObject::connect(signalMelder.get(), &QSocketNotifier::activated, &fenster, [&fenster] {
            char zeichen;
            [[maybe_unused]] const ssize_t n = ::read(SignalPaar[1], &zeichen, 1);
            fenster.SchliessenOhneRueckfrage();
        });
    } else {
        std::cerr << "brisomat: SIGTERM and SIGINT will end the program without saving\n";
    }
    // The end of the desktop session, and any other way out of the event loop, closes the
    // window as well; a second close does nothing.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &fenster,
                     [&fenster](QSessionManager&) { fenster.SchliessenOhneRueckfrage(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &fenster, [&fenster] { fenster.close(); });

    if (const QScreen* bildschirm = fenster.screen())
        fenster.move(bildschirm->availableGeometry().center() - fenster.rect().center());
    fenster.show();
    const int status = QApplication::exec();
    // The close wrote the settings file; what is still unwritten failed on the way.
    if (!fenster.IniDatei().UpdateFile()) {
        std::cerr << "brisomat: the settings could not be written to "
                  << fenster.IniDatei().Pfad() << ": " << fenster.IniDatei().Fehler() << "\n";
        return status == 0 ? 1 : status;
    }
    return status;
}
