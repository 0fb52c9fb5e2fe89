// Single-file LHA archives, to check the lh5 codec against archivers written elsewhere:
// reading the member of an archive with header level 0, 1 or 2, and wrapping an lh5 bit
// stream in a minimal level-0 archive. Header-only, shared by tests and benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisomat::lha {

inline std::uint32_t LE(std::string_view b, std::size_t pos, int bytes) {
    std::uint32_t wert = 0;
    for (int i = bytes - 1; i >= 0; --i)
        wert = (wert << 8) | static_cast<std::uint8_t>(b.at(pos + static_cast<std::size_t>(i)));
    return wert;
}

inline void LEAnhaengen(std::string& ziel, std::uint32_t wert, int bytes) {
    for (int i = 0; i < bytes; ++i)
        ziel.push_back(static_cast<char>((wert >> (8 * i)) & 0xFF));
}

struct TMitglied {
    std::string Methode; // "-lh5-", "-lh0-", ...
    std::uint32_t Originalgroesse = 0;
    std::string Daten; // the member's compressed bytes
};

// Method at offset 2, compressed and original size at 7 and 11, header level at 20.
// Level 0: base header of (byte 0) + 2 bytes, then data. Level 1: base header as level 0,
// whose last two bytes give the size of the first extended header, each extended header
// ending with the next one's size; the compressed size at 7 includes the extended headers.
// Level 2: the whole header's size in bytes 0-1.
inline std::optional<TMitglied> ErstesMitglied(std::string_view archiv) {
    if (archiv.size() < 22)
        return std::nullopt;
    TMitglied m;
    m.Methode = std::string(archiv.substr(2, 5));
    m.Originalgroesse = LE(archiv, 11, 4);
    std::uint32_t gepackt = LE(archiv, 7, 4);
    std::size_t daten = 0;
    switch (archiv[20]) {
    case 0:
        daten = static_cast<std::uint8_t>(archiv[0]) + std::size_t{2};
        break;
    case 1: {
        daten = static_cast<std::uint8_t>(archiv[0]) + std::size_t{2};
        for (std::uint32_t naechster = LE(archiv, daten - 2, 2); naechster != 0;) {
            daten += naechster;
            gepackt -= naechster;
            naechster = LE(archiv, daten - 2, 2);
        }
        break;
    }
    case 2:
        daten = LE(archiv, 0, 2);
        break;
    default:
        return std::nullopt;
    }
    if (daten + gepackt > archiv.size())
        return std::nullopt;
    m.Daten = std::string(archiv.substr(daten, gepackt));
    return m;
}

// The archives' CRC-16: polynomial 0x8005, reflected (0xA001), starting at 0.
inline std::uint16_t Crc16(std::string_view daten) {
    std::uint16_t crc = 0;
    for (const char c : daten) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<std::uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// A level-0 archive of one member "daten.bin" holding the lh5 bit stream, followed by the
// end mark. Header: size and checksum (sum of the bytes after them), method, sizes, a fixed
// DOS time stamp, attribute 0x20, level 0, name, CRC-16 of the original bytes.
inline std::string Lh5Archiv(std::string_view bitstrom, std::string_view original) {
    const std::string name = "daten.bin";
    std::string kopf = "-lh5-";
    LEAnhaengen(kopf, static_cast<std::uint32_t>(bitstrom.size()), 4);
    LEAnhaengen(kopf, static_cast<std::uint32_t>(original.size()), 4);
    LEAnhaengen(kopf, 0x5A210000, 4);
    kopf.push_back(0x20);
    kopf.push_back(0);
    kopf.push_back(static_cast<char>(name.size()));
    kopf += name;
    LEAnhaengen(kopf, Crc16(original), 2);
    std::uint8_t summe = 0;
    for (const char c : kopf)
        summe = static_cast<std::uint8_t>(summe + static_cast<std::uint8_t>(c));
    std::string archiv;
    archiv.push_back(static_cast<char>(kopf.size()));
    archiv.push_back(static_cast<char>(summe));
    archiv += kopf;
    archiv += bitstrom;
    archiv.push_back(0);
    return archiv;
}

} // namespace brisomat::lha
