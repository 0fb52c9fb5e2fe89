#include "ratetable/homepage.hpp"

#include <algorithm>

namespace brisomat {
namespace {

std::string Klein(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return text;
}

bool IstSchemaZeichen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

} // namespace

std::optional<std::string> HomepageAdresse(const std::string& homepage) {
    const auto anfang = homepage.find_first_not_of(" \t");
    if (anfang == std::string::npos)
        return std::nullopt;
    const std::string adresse =
        homepage.substr(anfang, homepage.find_last_not_of(" \t") - anfang + 1);
    // Blanks and control characters have no place in a web address.
    if (std::any_of(adresse.begin(), adresse.end(),
                    [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return std::nullopt;
    // The lower-case copy serves the scheme test only and keeps the length, so positions in it
    // hold for adresse, which is returned in its own spelling.
    const std::string klein = Klein(adresse);
    if (klein.rfind("http://", 0) == 0 || klein.rfind("https://", 0) == 0)
        return adresse.size() > klein.find("//") + 2 ? std::optional(adresse) : std::nullopt;
    // "scheme:" before any "/" names another scheme (file:, javascript:, mailto: …).
    const auto doppelpunkt = adresse.find(':');
    const auto schraeg = adresse.find('/');
    if (doppelpunkt != std::string::npos &&
        (schraeg == std::string::npos || doppelpunkt < schraeg) &&
        std::all_of(adresse.begin(), adresse.begin() + static_cast<long>(doppelpunkt),
                    IstSchemaZeichen)) {
        // A digit after the colon is taken for a port, so "host:8080" goes on, while "mailto:x" is
        // refused.
        const bool portFolgt = doppelpunkt + 1 < adresse.size() &&
                               adresse[doppelpunkt + 1] >= '0' && adresse[doppelpunkt + 1] <= '9';
        if (!portFolgt)
            return std::nullopt;
    }
    if (adresse[0] == '/' || adresse[0] == '\\' || adresse[0] == '.' || adresse[0] == '~')
        return std::nullopt;
    return "http://" + adresse;
}

} // namespace brisomat
