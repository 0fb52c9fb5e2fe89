#include "data/files.hpp"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brisomat {

std::optional<std::string> DateiLesen(const std::string& pfad) {
    if (!DateiExistiert(pfad))
        return std::nullopt;
    std::ifstream in(pfad, std::ios::binary);
    if (!in)
        return std::nullopt;
    try {
        std::string inhalt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return std::nullopt;
        return inhalt;
    } catch (const std::ios_base::failure&) {
        return std::nullopt; // a read error in the middle of the file
    }
}

bool DateiErsetzen(const std::string& pfad, const std::string& inhalt) {
    std::string muster = pfad + ".XXXXXX";
    const int fd = mkstemp(muster.data());
    if (fd < 0)
        return false;
    const char* p = inhalt.data();
    std::size_t rest = inhalt.size();
    bool ok = true;
    while (ok && rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        if (n <= 0) {
            ok = false;
        } else {
            p += n;
            rest -= static_cast<std::size_t>(n);
        }
    }
    // Keep the permissions an existing file had; a new one gets the usual 0644 less umask.
    struct stat alt {};
    if (ok) {
        if (::stat(pfad.c_str(), &alt) == 0) {
            ::fchmod(fd, alt.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0644 & ~mask);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(muster.c_str(), pfad.c_str()) == 0)
        return true;
    std::remove(muster.c_str());
    return false;
}

bool DateiExistiert(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OrdnerBeschreibbar(const std::string& ordner) {
    return ::access(ordner.empty() ? "." : ordner.c_str(), W_OK | X_OK) == 0;
}

} // namespace brisomat
