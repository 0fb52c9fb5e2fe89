#include "container/scrambler.hpp"

#include "data/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>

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

class ScramblerDatei : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = std::filesystem::temp_directory_path() /
                 ("scrambler_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Ordner);
    }
    void TearDown() override { std::filesystem::remove_all(Ordner); }
    std::string Pfad(const std::string& name) const { return (Ordner / name).string(); }
    std::filesystem::path Ordner;
};

TEST_F(ScramblerDatei, InPlaceRoundTripAndEmptyFile) {
    const std::string pfad = Pfad("Vorwahl.dat");
    ASSERT_TRUE(DateiErsetzen(pfad, AlleBytes()));
    ScrambleFile(pfad, pfad, StartschluesselVorwahl);
    EXPECT_NE(DateiLesen(pfad), AlleBytes());
    UnscrambleFile(pfad, pfad, StartschluesselVorwahl);
    EXPECT_EQ(DateiLesen(pfad), AlleBytes());

    const std::string leer = Pfad("leer.dat");
    ASSERT_TRUE(DateiErsetzen(leer, ""));
    ScrambleFile(leer, leer, StartschluesselAnbieter);
    EXPECT_EQ(DateiLesen(leer), "");
    UnscrambleFile(leer, leer, StartschluesselAnbieter);
    EXPECT_EQ(DateiLesen(leer), "");
}

TEST_F(ScramblerDatei, MissingSourceUnscramblesToEmptyFileButCannotBeScrambled) {
    const std::string fehlt = Pfad("fehlt.dat");
    UnscrambleFile(fehlt, fehlt, StartschluesselAnbieter);
    EXPECT_EQ(DateiLesen(fehlt), "");
    EXPECT_THROW(ScrambleFile(Pfad("auch_nicht.dat"), Pfad("ziel.dat"), StartschluesselAnbieter),
                 std::runtime_error);
    EXPECT_FALSE(DateiExistiert(Pfad("ziel.dat")));
}

TEST_F(ScramblerDatei, UnwritableTargetThrows) {
    const std::string quelle = Pfad("q.dat");
    ASSERT_TRUE(DateiErsetzen(quelle, "abc"));
    const std::string ziel = Pfad("kein/ordner/z.dat");
    EXPECT_THROW(ScrambleFile(quelle, ziel, StartschluesselAnbieter), std::runtime_error);
    EXPECT_THROW(UnscrambleFile(quelle, ziel, StartschluesselAnbieter), std::runtime_error);
}

} // namespace
} // namespace brisomat
