// The container's block cipher: Blowfish in ECB mode. Each 8-byte block holds the left half
// in its first four bytes and the right half in its last four, each a little-endian 32-bit
// integer. After decryption the payload's last byte n says that the last n + 1 bytes are
// padding and that count byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brisomat {

inline constexpr int BlowfishStandardRunden = 16;
inline constexpr int BlowfishRundenMin = 2;
inline constexpr int BlowfishRundenMax = 32;
inline constexpr std::size_t BlowfishSchluesselMax = 255;
inline constexpr std::size_t BlowfishBlock = 8;

struct TBlowfish {
    int Runden = BlowfishStandardRunden;
    std::array<std::uint32_t, BlowfishRundenMax + 2> P{};
    std::array<std::array<std::uint32_t, 256>, 4> S{};
};

// The standard key schedule. Rounds: an odd count is raised by one, a count outside 2..32
// means 16. False for a weak key (two equal entries in one S-box). A key must have 1 to 255
// bytes (std::invalid_argument otherwise).
bool BlowfishKey(TBlowfish& zustand, std::string_view key, int rounds = BlowfishStandardRunden);

void BlowfishEncryptBlock(const TBlowfish& zustand, std::uint32_t& links, std::uint32_t& rechts);
void BlowfishDecryptBlock(const TBlowfish& zustand, std::uint32_t& links, std::uint32_t& rechts);

// ECB over every whole block of the buffer, in place; a shorter tail stays as it is.
void BlowfishDecryptEcb(const TBlowfish& zustand, std::string& bytes);

// Decrypts every whole block in place (bytes after the last whole block stay) and removes
// the padding. An empty buffer, or a key the schedule rejects, leaves the buffer unchanged.
// Throws for an empty or too long key and for a padding count larger than the buffer.
void BlowfishDecryptStream(std::string& bytes, const std::string& key);

// The writer's side: appends zero padding and the count byte up to a whole number of
// blocks, then encrypts every block. Throws std::invalid_argument for a key the schedule
// rejects or that has not 1 to 255 bytes.
void BlowfishEncryptStream(std::string& bytes, const std::string& key);

} // namespace brisomat
