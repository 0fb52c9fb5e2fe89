#include "container/blowfish.hpp"

#include "container/blowfish_pi.hpp"
#include "container/little_endian.hpp"

#include <algorithm>
#include <stdexcept>

namespace brisomat {

namespace {

int RundenNormalisieren(int runden) {
    if (runden < BlowfishRundenMin || runden > BlowfishRundenMax)
        return BlowfishStandardRunden;
    return runden + (runden & 1);
}

// F(x) = ((S1[x3] + S2[x2]) XOR S3[x1]) + S4[x0], x3 the most significant byte.
inline std::uint32_t F(const TBlowfish& z, std::uint32_t x) {
    return ((z.S[0][x >> 24] + z.S[1][(x >> 16) & 0xFF]) ^ z.S[2][(x >> 8) & 0xFF]) +
           z.S[3][x & 0xFF];
}

// The P words hold rounds + 2 words of pi; beyond the 18th they continue after the S-boxes.
void Anfangswerte(TBlowfish& z) {
    const std::size_t sboxAnfang = 18;
    const std::size_t zusatzAnfang = sboxAnfang + 4 * 256;
    for (int i = 0; i < z.Runden + 2; ++i)
        z.P[i] = i < 18 ? BlowfishPi[i] : BlowfishPi[zusatzAnfang + i - 18];
    for (std::size_t box = 0; box < 4; ++box)
        std::copy_n(BlowfishPi.begin() + sboxAnfang + box * 256, 256, z.S[box].begin());
}

// The key bytes, repeated, XORed into the P words, four bytes a word, first byte highest.
void SchluesselEinmischen(TBlowfish& z, std::string_view key) {
    std::size_t k = 0;
    for (int i = 0; i < z.Runden + 2; ++i) {
        std::uint32_t wort = 0;
        for (int b = 0; b < 4; ++b) {
            wort = (wort << 8) | static_cast<std::uint8_t>(key[k]);
            k = (k + 1) % key.size();
        }
        z.P[i] ^= wort;
    }
}

// Encrypting a running block replaces P and then the S-boxes, two words at a time.
void Verteilen(TBlowfish& z) {
    std::uint32_t l = 0;
    std::uint32_t r = 0;
    for (int i = 0; i < z.Runden + 2; i += 2) {
        BlowfishEncryptBlock(z, l, r);
        z.P[i] = l;
        z.P[i + 1] = r;
    }
    for (auto& box : z.S)
        for (std::size_t i = 0; i < box.size(); i += 2) {
            BlowfishEncryptBlock(z, l, r);
            box[i] = l;
            box[i + 1] = r;
        }
}

bool HatDoppelteEintraege(const std::array<std::uint32_t, 256>& box) {
    std::array<std::uint32_t, 256> sortiert = box;
    std::sort(sortiert.begin(), sortiert.end());
    return std::adjacent_find(sortiert.begin(), sortiert.end()) != sortiert.end();
}

void SchluesselPruefen(std::string_view key) {
    if (key.empty() || key.size() > BlowfishSchluesselMax)
        throw std::invalid_argument("Blowfish key must have 1 to 255 bytes");
}

template <typename TBlockFunktion>
void AlleBloecke(const TBlowfish& z, std::string& bytes, TBlockFunktion funktion) {
    const std::size_t ganze = bytes.size() - bytes.size() % BlowfishBlock;
    for (std::size_t i = 0; i < ganze; i += BlowfishBlock) {
        std::uint32_t l = LeseLE(&bytes[i]);
        std::uint32_t r = LeseLE(&bytes[i + 4]);
        funktion(z, l, r);
        SchreibeLE(&bytes[i], l);
        SchreibeLE(&bytes[i + 4], r);
    }
}

} // namespace

bool BlowfishKey(TBlowfish& zustand, std::string_view key, int rounds) {
    SchluesselPruefen(key);
    zustand.Runden = RundenNormalisieren(rounds);
    Anfangswerte(zustand);
    SchluesselEinmischen(zustand, key);
    Verteilen(zustand);
    return std::none_of(zustand.S.begin(), zustand.S.end(), HatDoppelteEintraege);
}

// Two rounds per step, so the halves need no swapping: P[0] .. P[rounds - 1] in the rounds,
// P[rounds] and P[rounds + 1] on the way out.
void BlowfishEncryptBlock(const TBlowfish& z, std::uint32_t& links, std::uint32_t& rechts) {
    std::uint32_t l = links;
    std::uint32_t r = rechts;
    for (int i = 0; i < z.Runden; i += 2) {
        l ^= z.P[i];
        r ^= F(z, l) ^ z.P[i + 1];
        l ^= F(z, r);
    }
    links = r ^ z.P[z.Runden + 1];
    rechts = l ^ z.P[z.Runden];
}

// The P words in reverse order: P[rounds + 1] first, P[1] and P[0] on the way out.
void BlowfishDecryptBlock(const TBlowfish& z, std::uint32_t& links, std::uint32_t& rechts) {
    std::uint32_t l = links;
    std::uint32_t r = rechts;
    for (int i = z.Runden + 1; i > 1; i -= 2) {
        l ^= z.P[i];
        r ^= F(z, l) ^ z.P[i - 1];
        l ^= F(z, r);
    }
    links = r ^ z.P[0];
    rechts = l ^ z.P[1];
}

void BlowfishDecryptEcb(const TBlowfish& zustand, std::string& bytes) {
    AlleBloecke(zustand, bytes, BlowfishDecryptBlock);
}

void BlowfishDecryptStream(std::string& bytes, const std::string& key) {
    if (bytes.empty())
        return;
    TBlowfish zustand;
    if (!BlowfishKey(zustand, key))
        return;
    BlowfishDecryptEcb(zustand, bytes);
    const std::size_t fuellung = static_cast<std::uint8_t>(bytes.back()) + std::size_t{1};
    if (fuellung > bytes.size())
        throw std::runtime_error("Blowfish padding count larger than the data");
    bytes.resize(bytes.size() - fuellung);
}

void BlowfishEncryptStream(std::string& bytes, const std::string& key) {
    TBlowfish zustand;
    if (!BlowfishKey(zustand, key))
        throw std::invalid_argument("weak Blowfish key");
    const std::size_t fuellung = BlowfishBlock - 1 - bytes.size() % BlowfishBlock;
    bytes.append(fuellung, '\0');
    bytes.push_back(static_cast<char>(fuellung));
    AlleBloecke(zustand, bytes, BlowfishEncryptBlock);
}

} // namespace brisomat
