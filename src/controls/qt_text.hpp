// The boundary between the core's Windows-1252 texts and Qt's QString.
#pragma once

#include "data/codepage.hpp"

#include <QString>
#include <string>

namespace brisomat {

inline QString ZuQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string AusQString(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

} // namespace brisomat
