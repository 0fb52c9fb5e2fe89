/*
 * Tries the build location before the installed one; normalizing turns "/usr/bin/" plus the
 * installed path into "/usr/share/doc/brisomat/handbuch/index.html", so the result reads plainly.
 */
#include "app/manual.hpp"

#include "data/files.hpp"

#include <filesystem>

namespace brisomat {

std::string HandbuchFinden(const std::string& programmOrdner) {
    for (const char* ordner : {HandbuchImBuild, HandbuchInstalliert}) {
        const std::string seite =
            std::filesystem::path(programmOrdner + ordner + HandbuchStartseite).lexically_normal();
        if (DateiExistiert(seite))
            return seite;
    }
    return {};
}

} // namespace brisomat
