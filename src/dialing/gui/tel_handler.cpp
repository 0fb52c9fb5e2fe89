#include "dialing/gui/tel_handler.hpp"

#include <QProcess>

namespace brisomat {
namespace {

// The lookup reads a few small files; a desktop that takes longer has no usable handler.
constexpr int FristMs = 3000;

} // namespace

bool TXdgTelHandler::Registriert() {
    QProcess abfrage;
    abfrage.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                               QStringLiteral("x-scheme-handler/tel")});
    if (!abfrage.waitForStarted(FristMs))
        return false;
    if (!abfrage.waitForFinished(FristMs)) {
        abfrage.kill();
        abfrage.waitForFinished(FristMs);
        return false;
    }
    return abfrage.exitStatus() == QProcess::NormalExit && abfrage.exitCode() == 0 &&
           !abfrage.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace brisomat
