/*
 * Loads a container of named byte streams into memory. File and stream input end up in
 * LoadFromBytes, which peels the layers in order: marker bytes, decryption, expansion, signature,
 * directory. The helpers signal damage by throwing ECorruptFile, and the load path turns that into
 * a call of Defekt, so OnCorrupt runs before the exception reaches the caller. Key, Compressed and
 * Encrypted change only once the directory has been read in full.
 */
#include "container/zbstreams.hpp"

#include "container/blowfish.hpp"
#include "container/little_endian.hpp"
#include "container/lzh.hpp"
#include "data/codepage.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace brisomat {

namespace {

// Reads the little-endian fields of the collection image; running past its end is damage.
class TAbbildLeser {
public:
    explicit TAbbildLeser(const std::string& abbild) : Abbild(abbild) {}

    // Pos never passes the end, so the subtraction cannot wrap; Pos + n could for a huge n.
    bool Rest(std::size_t n) const { return n <= Abbild.size() - Pos; }
    std::uint32_t Zahl(std::size_t bytes) {
        if (!Rest(bytes))
            throw ECorruptFile(TDefektGrund::AbbildZuEnde);
        const std::uint32_t wert = LeseLE(Abbild.data() + Pos, bytes);
        Pos += bytes;
        return wert;
    }
    // Field values from 0x80000000 up turn negative, FF FF FF FF into -1, which VerzeichnisLesen
    // rejects.
    std::int32_t Int32() { return static_cast<std::int32_t>(Zahl(4)); }
    std::string Bytes(std::size_t n) {
        if (!Rest(n))
            throw ECorruptFile(TDefektGrund::AbbildZuEnde);
        std::string teil = Abbild.substr(Pos, n);
        Pos += n;
        return teil;
    }

private:
    // Only a reference, so the image must outlive the reader.
    const std::string& Abbild;
    std::size_t Pos = 0;
};

bool SignaturStimmt(const std::string& daten) {
    return daten.size() >= sizeof ContainerSignatur &&
           std::memcmp(daten.data(), ContainerSignatur, sizeof ContainerSignatur) == 0;
}

} // namespace

std::string StreamLesen(std::istream& in) {
    std::string inhalt;
    // A file stream knows its size: one read without copying while the text grows.
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const auto groesse = static_cast<std::size_t>(in.tellg() - start);
        in.seekg(start);
        inhalt.resize(groesse);
        in.read(inhalt.data(), static_cast<std::streamsize>(groesse));
        inhalt.resize(static_cast<std::size_t>(in.gcount()));
    }
    // Drops end-of-file and fail bits left by the steps above, since the loop could not read
    // otherwise; a bad stream stays bad and ends it at once.
    in.clear(in.rdstate() & std::ios::badbit);
    std::array<char, 1 << 16> puffer;
    // A short last read fails but still delivers bytes, hence the gcount test: 70000 unseekable
    // bytes arrive as 65536, 4464 and then 0.
    while (in.read(puffer.data(), puffer.size()) || in.gcount() > 0)
        inhalt.append(puffer.data(), static_cast<std::size_t>(in.gcount()));
    return inhalt;
}

bool TOhneGrossKlein::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return KleinCp1252(static_cast<unsigned char>(x)) <
               KleinCp1252(static_cast<unsigned char>(y));
    });
}

void TZbStreams::Clear() {
    Streams.clear();
}

void TZbStreams::LoadFromFile(const std::string& path) {
    std::error_code fehler;
    // The error_code overload does not throw; a missing path gives false and is reported by the
    // failed open below.
    if (std::filesystem::is_directory(path, fehler))
        throw std::runtime_error("\"" + path + "\" is a directory, not a file.");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + path + "\".");
    LoadFromStream(in);
}

void TZbStreams::LoadFromStream(std::istream& in) {
    LoadFromBytes(StreamLesen(in));
}

// Markers, then decryption, expansion and the directory. Damage found before the directory
// is read leaves the collection as it was; later damage leaves it empty.
void TZbStreams::LoadFromBytes(const std::string& bytes) {
    if (bytes.size() < MarkenLaenge)
        Defekt(TDefektGrund::MarkenFehlen);
    const bool komprimiert = bytes[0] == MarkeKomprimiert;
    const bool verschluesselt = bytes[1] == MarkeVerschluesselt;
    std::string nutzdaten = bytes.substr(MarkenLaenge);
    // Worked on as a copy, so a failed load does not replace Key.
    std::string schluessel = Key;
    if (verschluesselt) {
        schluessel = OnAskForKey ? OnAskForKey(*this) : Key;
        try {
            BlowfishDecryptStream(nutzdaten, schluessel);
        } catch (const std::exception&) {
            Defekt(TDefektGrund::Entschluesselung);
        }
    }
    const std::string abbild = Entpacken(std::move(nutzdaten), komprimiert);
    if (!SignaturStimmt(abbild))
        Defekt(TDefektGrund::Signatur);
    // Old entries must go first, because emplace would keep them over new ones of the same name.
    Clear();
    try {
        VerzeichnisLesen(abbild);
    } catch (const ECorruptFile& e) {
        // Removes the entries read so far before OnCorrupt can see them.
        Clear();
        Defekt(e.Grund);
    }
    Key = schluessel;
    Compressed = komprimiert;
    Encrypted = verschluesselt;
}

std::string TZbStreams::Entpacken(std::string nutzdaten, bool komprimiert) {
    if (!komprimiert) {
        if (nutzdaten.size() > GroesseMax)
            Defekt(TDefektGrund::UeberGrenze);
        return nutzdaten;
    }
    std::string abbild;
    try {
        LZHDecode(nutzdaten, abbild, GroesseMax);
    } catch (const ECorruptFile& e) {
        Defekt(e.Grund); // the container reports the damage as its own, with the lh5 guard
    }
    return abbild;
}

// N entries of name length (16 bits), name, size (signed 32 bits) and bytes. A negative
// count or size, or fields running past the image, are damage; of two equal names (letter
// case ignored) the first stays.
void TZbStreams::VerzeichnisLesen(const std::string& abbild) {
    TAbbildLeser leser(abbild);
    leser.Bytes(sizeof ContainerSignatur);
    const std::int32_t anzahl = leser.Int32();
    if (anzahl < 0)
        throw ECorruptFile(TDefektGrund::AnzahlNegativ);
    // The count is not used to reserve memory: an entry takes at least 6 bytes, so an inflated
    // count soon runs off the image and throws.
    for (std::int32_t i = 0; i < anzahl; ++i) {
        std::string name = leser.Bytes(leser.Zahl(2));
        const std::int32_t groesse = leser.Int32();
        if (groesse < 0)
            throw ECorruptFile(TDefektGrund::GroesseNegativ);
        // The bytes are read even when the name is already present, which keeps the reader aligned
        // on the next entry.
        Streams.emplace(std::move(name), leser.Bytes(static_cast<std::size_t>(groesse)));
    }
}

// Never returns; callers rely on this and carry on without a return of their own.
void TZbStreams::Defekt(TDefektGrund grund) {
    if (OnCorrupt)
        OnCorrupt(*this);
    throw ECorruptFile(grund);
}

// Appends to target and leaves it untouched for an unknown name, which looks the same as an empty
// stream.
void TZbStreams::GetStream(const std::string& name, std::string& target) const {
    if (name.empty())
        return;
    const auto it = Streams.find(name);
    if (it != Streams.end())
        target += it->second;
}

std::vector<TStreamGroesse> TZbStreams::Verzeichnis() const {
    std::vector<TStreamGroesse> liste;
    for (const auto& [name, daten] : Streams)
        liste.push_back({name, daten.size()});
    return liste;
}

} // namespace brisomat
