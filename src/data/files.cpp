#include "data/files.hpp"

#include <cerrno>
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

std::string OrdnerVon(const std::string& pfad) {
    const auto trenner = pfad.rfind('/');
    return trenner == std::string::npos ? "." : trenner == 0 ? "/" : pfad.substr(0, trenner);
}

std::string NameVon(const std::string& pfad) {
    const auto trenner = pfad.rfind('/');
    return trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
}

// The kernel's rule for links in shared folders: in a folder anyone may write to and whose
// sticky bit is set (such as /tmp), a link is followed only when it belongs to the user
// or to the folder's owner; anyone else's link there may be a trap.
bool LinkFolgen(const std::string& link, const struct stat& linkStat) {
    struct stat ordner {};
    if (::stat(OrdnerVon(link).c_str(), &ordner) != 0)
        return false;
    const bool geteilt = (ordner.st_mode & S_ISVTX) && (ordner.st_mode & S_IWOTH);
    return !geteilt || linkStat.st_uid == ::geteuid() || linkStat.st_uid == ordner.st_uid;
}

// The path a save must replace: the end of a chain of symbolic links (it need not exist
// yet), so that the links stay as they are.
std::optional<std::string> ZielAufloesen(std::string pfad, std::string& grund) {
    for (int i = 0; i < LinksMax; ++i) {
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return pfad;
        if (!LinkFolgen(pfad, st)) {
            grund = "Der Name ist der Link eines anderen Benutzers in einem geteilten Ordner";
            errno = EACCES;
            return std::nullopt;
        }
        std::string ziel(4096, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0 || static_cast<std::size_t>(n) >= ziel.size()) {
            grund = FehlerText(errno);
            return std::nullopt;
        }
        ziel.resize(static_cast<std::size_t>(n));
        pfad = ziel.front() == '/' ? ziel : OrdnerVon(pfad) + "/" + ziel;
    }
    grund = "Zu viele Ebenen symbolischer Links";
    errno = ELOOP;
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
void Erzeugen(int fd, const TErzeuger& erzeuger) {
    erzeuger([&](std::string_view stueck) {
        if (!AllesSchreiben(fd, stueck))
            throw ESchreibFehler{FehlerText(errno)};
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
bool ZielErlaubt(const struct stat& st, std::string& grund) {
    if (S_ISDIR(st.st_mode)) {
        grund = "Der Name bezeichnet einen Ordner";
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        grund = "Der Name bezeichnet keine gew\xF6hnliche Datei";
        errno = EINVAL;
        return false;
    }
    // Judged by the mode bits: root may write anything, yet a read-only file stays.
    if ((st.st_mode & SchreibBits) == 0) {
        grund = "Die Datei ist schreibgesch\xFCtzt";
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
        grund = FehlerText(errno);
        return false;
    }
    bool ok = false;
    try {
        Erzeugen(fd, erzeuger);
        RechteUebernehmen(fd, alt);
        ok = ::fsync(fd) == 0;
        if (!ok)
            grund = FehlerText(errno);
    } catch (const ESchreibFehler& e) {
        grund = e.Grund;
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        grund = FehlerText(errno);
    }
    if (ok && ::rename(temp.c_str(), ziel.c_str()) != 0) {
        ok = false;
        grund = FehlerText(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!OrdnerSichern(ordner)) {
        grund = FehlerText(errno);
        return false;
    }
    return true;
}

// Devices and FIFOs take the bytes as they come; there is nothing to replace.
bool Durchschreiben(const std::string& ziel, const TErzeuger& erzeuger, std::string& grund) {
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) {
        grund = FehlerText(errno);
        return false;
    }
    bool ok = true;
    try {
        Erzeugen(fd, erzeuger);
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
            grund = FehlerText(errno);
            return false;
        }
        return Ersetzen(*ziel, nullptr, erzeuger, grund);
    }
    if (geraetErlaubt && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)))
        return Durchschreiben(*ziel, erzeuger, grund);
    if (!ZielErlaubt(st, grund))
        return false;
    return Ersetzen(*ziel, &st, erzeuger, grund);
}

} // namespace

std::string FehlerText(int fehler) {
    switch (fehler) {
    case ENOENT:
        return "Der Ordner existiert nicht";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung zum Schreiben";
    case EISDIR:
        return "Der Name bezeichnet einen Ordner";
    case ENOSPC:
    case EDQUOT:
        return "Der Datentr\xE4ger ist voll";
    case EROFS:
        return "Der Datentr\xE4ger ist schreibgesch\xFCtzt";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner";
    case ENAMETOOLONG:
        return "Der Name ist zu lang";
    case ELOOP:
        return "Zu viele Ebenen symbolischer Links";
    case EFBIG:
        return "Die Datei ist zu gro\xDF";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return "Systemfehler " + std::to_string(fehler);
    }
}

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
