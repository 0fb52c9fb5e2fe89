// The program's icon in the sizes rendered from its drawing at build time.
#pragma once

#include <QIcon>

namespace brisomat {

QIcon ProgrammSymbol();

} // namespace brisomat
