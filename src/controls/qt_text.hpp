// The boundary between the core's Windows-1252 texts and Qt's QString.
#pragma once

#include "data/codepage.hpp"

#include <QFile>
#include <QString>
#include <string>

namespace brisomat {

inline QString ZuQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string AusQString(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

// A path is the file system's bytes (UTF-8 on Linux), kept as they are in files and
// settings; only what is shown is decoded.
inline QString PfadZuQString(const std::string& pfad) {
    return QFile::decodeName(QByteArray::fromStdString(pfad));
}

inline std::string PfadAusQString(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

} // namespace brisomat
