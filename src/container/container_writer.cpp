/*
 * Builds the container in memory from the inside out: the image of the entries, then optional
 * compression, then optional encryption, with two unencrypted marker bytes in front telling which
 * of these steps were applied.
 */
#include "container/container_writer.hpp"

#include "container/blowfish.hpp"
#include "container/little_endian.hpp"
#include "container/lzh.hpp"
#include "container/zbstreams.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace brisomat {

namespace {

// A count or size field: signed 32-bit little-endian.
void GroesseAnhaengen(std::string& ziel, std::size_t wert) {
    // Checked before the cast, which would silently drop the high bits of a larger size.
    if (wert > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::invalid_argument("container entry larger than 2 GiB");
    AnhaengenLE(ziel, static_cast<std::uint32_t>(wert), 4);
}

// Signature, entry count, then name length (16 bits), name, size and bytes per entry.
std::string Abbild(const std::vector<TStreamEintrag>& streams) {
    std::string abbild(ContainerSignatur, sizeof ContainerSignatur);
    GroesseAnhaengen(abbild, streams.size());
    for (const TStreamEintrag& s : streams) {
        if (s.Name.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::invalid_argument("stream name longer than 65535 bytes");
        // The length counts bytes, so a name of 10 bytes is stored as 0A 00 and then its text.
        AnhaengenLE(abbild, static_cast<std::uint32_t>(s.Name.size()), 2);
        abbild += s.Name;
        GroesseAnhaengen(abbild, s.Daten.size());
        abbild += s.Daten;
    }
    return abbild;
}

} // namespace

std::string ContainerSchreiben(const std::vector<TStreamEintrag>& streams, bool compressed,
                               const std::string& key) {
    std::string nutzdaten = Abbild(streams);
    if (compressed)
        nutzdaten = LZHEncode(nutzdaten);
    // An empty key must skip this call, which would throw for it. Padding adds 1 to 8 bytes: 16
    // bytes become 24.
    if (!key.empty())
        BlowfishEncryptStream(nutzdaten, key);
    std::string container;
    container.push_back(compressed ? MarkeKomprimiert : MarkeOhne);
    container.push_back(key.empty() ? MarkeOhne : MarkeVerschluesselt);
    return container + nutzdaten;
}

} // namespace brisomat
