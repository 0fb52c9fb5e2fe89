// A file that lives in memory only, for readers that take a path: it has a name under
// /proc/self/fd for as long as the fuzzing process runs and leaves nothing behind when it
// ends, however it ends.
#pragma once

#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace brisomat::fuzz {

class TSpeicherDatei {
public:
    explicit TSpeicherDatei(const char* name) : Fd(::memfd_create(name, MFD_CLOEXEC)) {
        if (Fd < 0)
            __builtin_trap();
    }
    TSpeicherDatei(const TSpeicherDatei&) = delete;
    TSpeicherDatei& operator=(const TSpeicherDatei&) = delete;

    const std::string& Pfad() const { return Name; }

    // Replaces the file's bytes.
    void Schreiben(const std::string& bytes) const {
        if (::ftruncate(Fd, 0) != 0 ||
            ::pwrite(Fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            __builtin_trap();
    }

private:
    int Fd;
    std::string Name = "/proc/self/fd/" + std::to_string(Fd);
};

} // namespace brisomat::fuzz
