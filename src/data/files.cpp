#include "data/files.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brisomat {

namespace {

// Links followed before a chain counts as a loop, as the system does.
constexpr int LinksMax = 40;
// Mode bits of a new file before the umask.
constexpr mode_t NeuerDateiModus = 0666;
constexpr mode_t SchreibBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Raised by the writer when a piece cannot be written; ends the save.
struct ESchreibFehler {
    std::string Grund;
};

std::string SystemGrund(const std::string& was, const std::string& pfad) {
    return was + " \"" + pfad + "\": " + std::strerror(errno);
}

std::string OrdnerVon(const std::string& pfad) {
    const auto trenner = pfad.rfind('/');
    return trenner == std::string::npos ? "." : trenner == 0 ? "/" : pfad.substr(0, trenner);
}

std::string NameVon(const std::string& pfad) {
    const auto trenner = pfad.rfind('/');
    return trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
}

// The path a save must replace: the end of a chain of symbolic links (it need not exist
// yet), so that the links stay as they are.
std::optional<std::string> ZielAufloesen(std::string pfad, std::string& grund) {
    for (int i = 0; i < LinksMax; ++i) {
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return pfad;
        std::string ziel(4096, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0 || static_cast<std::size_t>(n) >= ziel.size()) {
            grund = SystemGrund("Cannot read the link", pfad);
            return std::nullopt;
        }
        ziel.resize(static_cast<std::size_t>(n));
        pfad = ziel.front() == '/' ? ziel : OrdnerVon(pfad) + "/" + ziel;
    }
    grund = "Too many levels of symbolic links at \"" + pfad + "\"";
    return std::nullopt;
}

bool AllesSchreiben(int fd, std::string_view stueck) {
    while (!stueck.empty()) {
        const ssize_t n = ::write(fd, stueck.data(), stueck.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        stueck.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Runs the producer into fd; a failed write ends it with the reason.
void Erzeugen(int fd, const TErzeuger& erzeuger, const std::string& pfad) {
    erzeuger([&](std::string_view stueck) {
        if (!AllesSchreiben(fd, stueck))
            throw ESchreibFehler{SystemGrund("Cannot write", pfad)};
    });
}

// Temporary files of this target left by a save that was killed: older than an hour, so
// not those of another instance saving now.
void VerwaisteEntfernen(const std::string& ordner, const std::string& name) {
    DIR* d = ::opendir(ordner.c_str());
    if (!d)
        return;
    const std::string praefix = "." + name + TempKennung;
    const std::time_t grenze = std::time(nullptr) - VerwaisteTempAlter;
    while (const dirent* e = ::readdir(d)) {
        const std::string eintrag = e->d_name;
        if (eintrag.size() != praefix.size() + 6 || eintrag.compare(0, praefix.size(), praefix))
            continue;
        const std::string pfad = ordner + "/" + eintrag;
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < grenze)
            ::unlink(pfad.c_str());
    }
    ::closedir(d);
}

// A rename is durable once the folder's entry is on disk.
bool OrdnerSichern(const std::string& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Mode of the new file: the old file's, or the usual one less the umask.
void RechteUebernehmen(int fd, const struct stat* alt) {
    if (alt) {
        ::fchmod(fd, alt->st_mode & 07777);
        // Owner and group as before where allowed; else at least the group.
        if (::fchown(fd, alt->st_uid, alt->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), alt->st_gid);
        ::fchmod(fd, alt->st_mode & 07777); // a change of owner clears set-id bits
        return;
    }
    const mode_t maske = ::umask(0);
    ::umask(maske);
    ::fchmod(fd, NeuerDateiModus & ~maske);
}

// Whether an existing target may be replaced; grund says why not, and errno says it as the
// system would for callers that word the reason themselves.
bool ZielErlaubt(const std::string& ziel, const struct stat& st, std::string& grund) {
    if (S_ISDIR(st.st_mode)) {
        grund = "\"" + ziel + "\" is a directory";
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        grund = "\"" + ziel + "\" is not a regular file";
        errno = EINVAL;
        return false;
    }
    // Judged by the mode bits: root may write anything, yet a read-only file stays.
    if ((st.st_mode & SchreibBits) == 0) {
        grund = "\"" + ziel + "\" is read-only";
        errno = EACCES;
        return false;
    }
    return true;
}

bool Ersetzen(const std::string& ziel, const struct stat* alt, const TErzeuger& erzeuger,
              std::string& grund) {
    const std::string ordner = OrdnerVon(ziel);
    const std::string name = NameVon(ziel);
    VerwaisteEntfernen(ordner, name);
    std::string temp = ordner + "/." + name + TempKennung + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        grund = SystemGrund("Cannot create a file in the folder", ordner);
        return false;
    }
    bool ok = false;
    try {
        Erzeugen(fd, erzeuger, ziel);
        RechteUebernehmen(fd, alt);
        ok = ::fsync(fd) == 0;
        if (!ok)
            grund = SystemGrund("Cannot write", ziel);
    } catch (const ESchreibFehler& e) {
        grund = e.Grund;
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        grund = SystemGrund("Cannot write", ziel);
    }
    if (ok && ::rename(temp.c_str(), ziel.c_str()) != 0) {
        ok = false;
        grund = SystemGrund("Cannot replace", ziel);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!OrdnerSichern(ordner)) {
        grund = SystemGrund("Cannot sync the folder", ordner);
        return false;
    }
    return true;
}

// Devices and FIFOs take the bytes as they come; there is nothing to replace.
bool Durchschreiben(const std::string& ziel, const TErzeuger& erzeuger, std::string& grund) {
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) {
        grund = SystemGrund("Cannot open", ziel);
        return false;
    }
    bool ok = true;
    try {
        Erzeugen(fd, erzeuger, ziel);
    } catch (const ESchreibFehler& e) {
        grund = e.Grund;
        ok = false;
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return ok;
}

bool Speichern(const std::string& pfad, const TErzeuger& erzeuger, bool geraetErlaubt,
               std::string& grund) {
    const std::optional<std::string> ziel = ZielAufloesen(pfad, grund);
    if (!ziel)
        return false;
    struct stat st {};
    if (::stat(ziel->c_str(), &st) != 0) {
        if (errno != ENOENT) {
            grund = SystemGrund("Cannot access", *ziel);
            return false;
        }
        return Ersetzen(*ziel, nullptr, erzeuger, grund);
    }
    if (geraetErlaubt && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)))
        return Durchschreiben(*ziel, erzeuger, grund);
    if (!ZielErlaubt(*ziel, st, grund))
        return false;
    return Ersetzen(*ziel, &st, erzeuger, grund);
}

} // namespace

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
    std::string grund;
    return DateiErsetzen(pfad, inhalt, grund);
}

bool DateiErsetzen(const std::string& pfad, const std::string& inhalt, std::string& grund) {
    return DateiErsetzen(
        pfad, [&](const TSchreiber& schreiben) { schreiben(inhalt); }, grund);
}

bool DateiErsetzen(const std::string& pfad, const TErzeuger& erzeuger, std::string& grund) {
    return Speichern(pfad, erzeuger, false, grund);
}

bool AusgabeSchreiben(const std::string& pfad, const TErzeuger& erzeuger, std::string& grund) {
    return Speichern(pfad, erzeuger, true, grund);
}

bool DateiExistiert(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IstOrdner(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool OrdnerBeschreibbar(const std::string& ordner) {
    return ::access(ordner.empty() ? "." : ordner.c_str(), W_OK | X_OK) == 0;
}

} // namespace brisomat
