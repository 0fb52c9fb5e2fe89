// Which provider home page addresses the program opens: web addresses only.
#pragma once

#include <optional>
#include <string>

namespace brisomat {

// The address to open: http and https as they are, an address without a scheme with
// "http://" in front; nothing for anything else (a file path, another scheme, an empty text).
std::optional<std::string> HomepageAdresse(const std::string& homepage);

inline constexpr const char* MeldungHomepageAbgelehnt =
    "Diese Adresse ist keine Web-Adresse und wird nicht ge\xF6"
    "ffnet: ";

} // namespace brisomat
