#include "app/gui/program_icon.hpp"

namespace brisomat {

QIcon ProgrammSymbol() {
    QIcon symbol;
    // Small sizes are drawn from the same picture, not scaled down from the large one.
    for (const int groesse : {16, 32, 48, 256})
        symbol.addFile(QStringLiteral(":/icons/brisomat-%1.png").arg(groesse),
                       QSize(groesse, groesse));
    return symbol;
}

} // namespace brisomat
