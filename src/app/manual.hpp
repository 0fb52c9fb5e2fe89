// Where the user manual lies: beside the program in a build, under share/doc when the
// program is installed.
#pragma once

#include <string>

namespace brisomat {

// The manual's start page below the program's folder: "handbuch/index.html" in a build,
// "../share/doc/brisomat/handbuch/index.html" for an installed program (bin/).
inline constexpr const char* HandbuchImBuild = "handbuch/";
inline constexpr const char* HandbuchInstalliert = "../share/doc/brisomat/handbuch/";
inline constexpr const char* HandbuchStartseite = "index.html";

// The first of the two places that holds the start page, as a plain path; empty when
// neither does. `programmOrdner` ends with a separator.
std::string HandbuchFinden(const std::string& programmOrdner);

} // namespace brisomat
