// The desktop program: one main window on the user-interface thread.
#include "app/gui/main_window.hpp"
#include "app/startup.hpp"
#include "data/version.hpp"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(brisomat::ProgrammName));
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
    if (const QScreen* bildschirm = fenster.screen())
        fenster.move(bildschirm->availableGeometry().center() - fenster.rect().center());
    fenster.show();
    return QApplication::exec();
}
