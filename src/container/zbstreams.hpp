// The stream container: named byte streams in one file. Byte 0 is "&" for an lh5-compressed
// payload, byte 1 "*" for a Blowfish-encrypted one; the payload, once decrypted and
// expanded, is the collection image: signature 01..08, a signed 32-bit entry count, then per
// entry a 16-bit name length, the name, a signed 32-bit size and the bytes (little-endian).
#pragma once

#include "container/corrupt.hpp"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace brisomat {

inline constexpr char MarkeKomprimiert = '&';
inline constexpr char MarkeVerschluesselt = '*';
inline constexpr char MarkeOhne = ' ';
inline constexpr std::size_t MarkenLaenge = 2;
inline constexpr char ContainerSignatur[] = {1, 2, 3, 4, 5, 6, 7, 8};
// Provider data is a few hundred kilobytes; far more is a forged or damaged file, refused
// before it takes time and memory.
inline constexpr std::size_t ProviderDatenMax = std::size_t{64} << 20;

// Windows-1252 letters compared without regard to case.
struct TOhneGrossKlein {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct TStreamGroesse {
    std::string Name;
    std::size_t Groesse;
};

// Everything left in the stream, read in large pieces.
std::string StreamLesen(std::istream& in);

class TZbStreams {
public:
    // After a load: what the file's markers said, and the key that was used.
    bool Compressed = true;
    bool Encrypted = false;
    std::string Key;
    // Asked for the key of an encrypted payload; when unset, Key is used.
    std::function<std::string(TZbStreams&)> OnAskForKey;
    // Called just before ECorruptFile is raised.
    std::function<void(TZbStreams&)> OnCorrupt;
    // The largest collection image accepted; a payload declaring or holding more is damaged.
    // The maintainers' tools take any size; the program sets ProviderDatenMax.
    std::size_t GroesseMax = std::numeric_limits<std::size_t>::max();

    void Clear();
    // A file that cannot be opened raises std::runtime_error; damage raises ECorruptFile.
    void LoadFromFile(const std::string& path);
    void LoadFromStream(std::istream& in);
    void LoadFromBytes(const std::string& bytes);
    // Appends the named stream's bytes (letter case ignored); nothing for an empty or
    // unknown name.
    void GetStream(const std::string& name, std::string& target) const;
    bool Enthaelt(const std::string& name) const { return Streams.count(name) > 0; }
    // Every stream, sorted by name.
    std::vector<TStreamGroesse> Verzeichnis() const;

private:
    [[noreturn]] void Defekt(TDefektGrund grund);
    std::string Entpacken(std::string nutzdaten, bool komprimiert);
    void VerzeichnisLesen(const std::string& abbild);

    std::map<std::string, std::string, TOhneGrossKlein> Streams;
};

} // namespace brisomat
