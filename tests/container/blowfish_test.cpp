/*
 * Checks Blowfish first on single blocks, then on whole streams. Vectors from a text file fix the
 * key schedule and both directions of the block functions, which need a TBlowfish set up by
 * BlowfishKey. The stream functions take the key text itself; Block lays two halves out in stream
 * order, so that a stream's first eight bytes can be compared with a vector. The remaining tests
 * cover padding, bytes after the last whole block, rejected keys and the number of rounds.
 */
#include "container/blowfish.hpp"

#include "build_paths.hpp"
#include "data/files.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace brisomat {
namespace {

struct TVektor {
    std::string Schluessel;
    std::uint32_t Links, Rechts;      // clear halves
    std::uint32_t ChiffreL, ChiffreR; // cipher halves
};

// Two hex digits make one byte: "01FF" gives the bytes 01 and FF. An odd last digit is dropped,
// and an empty text gives an empty key.
std::string HexBytes(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Reads the digits as a number, most significant first: of "0123456789ABCDEF", n = 0 gives
// 0x01234567 and n = 1 gives 0x89ABCDEF.
std::uint32_t Haelfte(const std::string& hex, int n) {
    return static_cast<std::uint32_t>(std::stoul(hex.substr(8 * n, 8), nullptr, 16));
}

std::vector<TVektor> Vektoren() {
    const auto text = DateiLesen(BRISOMAT_SOURCE_DIR "/tests/container/data/blowfish_vectors.txt");
    // ASSERT_TRUE cannot be used in a function that returns a value. An unreadable file is
    // recorded as a failure here and leads to an empty list.
    EXPECT_TRUE(text.has_value());
    std::vector<TVektor> vektoren;
    std::istringstream zeilen(text.value_or(""));
    std::string schluessel, klar, chiffre;
    for (std::string zeile; std::getline(zeilen, zeile);) {
        if (zeile.empty() || zeile[0] == '#')
            continue;
        // Key, clear text and cipher text are separated by blanks; the clear and cipher texts have
        // 16 digits, eight for each half.
        std::istringstream(zeile) >> schluessel >> klar >> chiffre;
        vektoren.push_back({HexBytes(schluessel), Haelfte(klar, 0), Haelfte(klar, 1),
                            Haelfte(chiffre, 0), Haelfte(chiffre, 1)});
    }
    return vektoren;
}

// A block as the container stores it: each half a little-endian 32-bit integer.
std::string Block(std::uint32_t links, std::uint32_t rechts) {
    std::string b;
    for (const std::uint32_t h : {links, rechts})
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((h >> (8 * i)) & 0xFF));
    // For example, the half 0x01234567 is stored as the bytes 67 45 23 01.
    return b;
}

TEST(Blowfish, PublishedVectorsEncryptAndDecrypt) {
    const auto vektoren = Vektoren();
    // Without this count, an empty or shortened vector file would let the loop below pass with
    // little or nothing tested.
    ASSERT_EQ(vektoren.size(), 33U);
    for (const TVektor& v : vektoren) {
        TBlowfish z;
        ASSERT_TRUE(BlowfishKey(z, v.Schluessel));
        std::uint32_t l = v.Links, r = v.Rechts;
        BlowfishEncryptBlock(z, l, r);
        EXPECT_EQ(l, v.ChiffreL);
        EXPECT_EQ(r, v.ChiffreR);
        BlowfishDecryptBlock(z, l, r);
        EXPECT_EQ(l, v.Links);
        EXPECT_EQ(r, v.Rechts);
    }
}

// The stream form: the published halves laid out little-endian, then the count byte 7 and
// seven padding bytes in a second block that the writer's side produced.
TEST(Blowfish, StreamDecryptsLittleEndianBlocksAndDropsThePadding) {
    const TVektor v = Vektoren().at(6);
    std::string klar = Block(v.Links, v.Rechts);
    std::string verschluesselt = klar;
    BlowfishEncryptStream(verschluesselt, v.Schluessel);
    // Eight clear bytes already fill a block, so the padding needs a second one: 16 bytes.
    ASSERT_EQ(verschluesselt.size(), 16U);
    EXPECT_EQ(verschluesselt.substr(0, 8), Block(v.ChiffreL, v.ChiffreR));
    BlowfishDecryptStream(verschluesselt, v.Schluessel);
    EXPECT_EQ(verschluesselt, klar);
}

TEST(Blowfish, PaddingMakesWholeBlocksForEveryLength) {
    // Lengths 0 to 17 lie below, on and above the limits of one and two blocks. A length of 8 or
    // 16 gets a whole extra block, hence the strict comparison with n: the count byte must have a
    // place in every stream.
    for (std::size_t n = 0; n <= 17; ++n) {
        const std::string klar(n, 'k');
        std::string daten = klar;
        BlowfishEncryptStream(daten, "Schl\xfcssel");
        EXPECT_EQ(daten.size() % 8, 0U);
        EXPECT_GT(daten.size(), n);
        BlowfishDecryptStream(daten, "Schl\xfcssel");
        EXPECT_EQ(daten, klar) << n;
    }
}

// Bytes after the last whole block are not encrypted; the last byte still counts padding.
TEST(Blowfish, ShortTailAndPaddingCount) {
    // Seven bytes hold no whole block, so nothing is decrypted. The last byte counts 2 and does
    // not count itself: 7 - 1 - 2 leaves 4 bytes.
    std::string sieben = std::string("abcd") + "xy" + '\x02';
    BlowfishDecryptStream(sieben, "k");
    EXPECT_EQ(sieben, "abcd");

    std::string block = Block(0x01234567, 0x89ABCDEF);
    BlowfishEncryptStream(block, "k");
    std::string mitRest = block + "zz" + '\x0c'; // 19 bytes: the count 12 reaches into the block
    BlowfishDecryptStream(mitRest, "k");
    // The first 16 bytes are decrypted, the three after them are not. Cutting the count byte and
    // 12 more leaves 19 - 13 = 6 bytes of clear text.
    EXPECT_EQ(mitRest, Block(0x01234567, 0x89ABCDEF).substr(0, 6));

    std::string zuKurz = std::string("abc") + '\x05';
    // The count 5 and its own byte make 6, more than the 4 bytes there are.
    EXPECT_THROW(BlowfishDecryptStream(zuKurz, "k"), std::runtime_error);
    std::string leer;
    // An empty stream is accepted even with an empty key; the same key throws as soon as there are
    // bytes to decrypt.
    BlowfishDecryptStream(leer, "");
    EXPECT_EQ(leer, "");
    std::string ohneSchluessel = "abcdefgh";
    EXPECT_THROW(BlowfishDecryptStream(ohneSchluessel, ""), std::invalid_argument);
    EXPECT_THROW(BlowfishEncryptStream(ohneSchluessel, std::string(256, 'k')),
                 std::invalid_argument);
}

// Found by search: this key's schedule gives two equal entries in one S-box.
TEST(Blowfish, WeakKeyIsRejectedAndLeavesTheStreamUnchanged) {
    TBlowfish z;
    EXPECT_FALSE(BlowfishKey(z, "Schluessel9961"));
    EXPECT_TRUE(BlowfishKey(z, "Schluessel9962"));
    // Were the padding still cut, the last byte 3 would take four bytes away; the stream has to
    // keep all 17.
    std::string daten = "0123456789abcdef\x03";
    BlowfishDecryptStream(daten, "Schluessel9961");
    EXPECT_EQ(daten, "0123456789abcdef\x03");
    std::string klar = "x";
    // Encrypting with such a key throws, while decrypting returns quietly with the data unchanged.
    EXPECT_THROW(BlowfishEncryptStream(klar, "Schluessel9961"), std::invalid_argument);
}

// Odd round counts are raised by one; counts outside 2..32 mean 16.
TEST(Blowfish, RoundCounts) {
    const auto chiffre = [](int runden) {
        TBlowfish z;
        EXPECT_TRUE(BlowfishKey(z, "Runden", runden));
        std::uint32_t l = 1, r = 2;
        BlowfishEncryptBlock(z, l, r);
        // Both halves are packed into one number before the decryption below overwrites l and r
        // with the clear values.
        const std::uint64_t c = (std::uint64_t{l} << 32) | r;
        BlowfishDecryptBlock(z, l, r);
        EXPECT_EQ(l, 1U);
        EXPECT_EQ(r, 2U);
        return c;
    };
    EXPECT_EQ(chiffre(15), chiffre(16));
    // 1 is odd, but it lies outside the range and so means 16 rather than 2; the comparison of 2
    // with 16 below shows that the two differ.
    EXPECT_EQ(chiffre(1), chiffre(16));
    EXPECT_EQ(chiffre(33), chiffre(16));
    EXPECT_EQ(chiffre(31), chiffre(32));
    EXPECT_NE(chiffre(2), chiffre(16));
    EXPECT_NE(chiffre(32), chiffre(16));
}

} // namespace
} // namespace brisomat
