#include "container/scrambler.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

std::string AlleBytes() {
    std::string bytes;
    for (int runde = 0; runde < 3; ++runde)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(Scrambler, RoundTripRestoresBytesOnlyWithTheSameStartKey) {
    const std::string klar = AlleBytes();
    std::string daten = klar;
    ScrambleBuffer(daten, StartschluesselAnbieter);
    EXPECT_NE(daten, klar);
    EXPECT_EQ(daten.size(), klar.size());
    std::string falsch = daten;
    UnscrambleBuffer(daten, StartschluesselAnbieter);
    EXPECT_EQ(daten, klar);
    UnscrambleBuffer(falsch, StartschluesselVorwahl);
    EXPECT_NE(falsch, klar);
}

// The key follows the scrambled byte: scrambling undoes unscrambling too, and the first
// byte is masked with the start key's high byte.
TEST(Scrambler, KeyFollowsTheScrambledByteInBothDirections) {
    const std::string datei = "beliebige Bytes \x80\xff";
    std::string daten = datei;
    UnscrambleBuffer(daten, StartschluesselVorwahl);
    ScrambleBuffer(daten, StartschluesselVorwahl);
    EXPECT_EQ(daten, datei);

    std::string ein = "A";
    ScrambleBuffer(ein, 0x1200);
    EXPECT_EQ(static_cast<unsigned char>(ein[0]), 'A' ^ 0x12);
    // k := (k + s) * multiplier + addend decides the second byte's mask.
    std::string zwei = std::string("\0\0", 2);
    ScrambleBuffer(zwei, 0x0100);
    const std::uint16_t k =
        static_cast<std::uint16_t>((0x0100 + 0x01) * ScramblerMultiplikator + ScramblerSummand);
    EXPECT_EQ(static_cast<unsigned char>(zwei[1]), k >> 8);
}

} // namespace
} // namespace brisomat
