/*
 * Runs files through scrambling and back on a real disk and checks the results by reading them
 * again. Each test works in a temporary folder of its own, which the fixture creates before it and
 * deletes with its contents afterwards. The two directions treat a missing source differently:
 * unscrambling accepts it as empty, while scrambling throws.
 */
#include "data/scrambled_file.hpp"

#include "container/scrambler.hpp"
#include "data/files.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace brisomat {
namespace {

// Three runs of all 256 byte values, 768 bytes in all. Zero bytes and line ends are among them, so
// text-mode handling or a stop at a zero byte would break the round trip.
std::string AlleBytes() {
    std::string bytes;
    for (int runde = 0; runde < 3; ++runde)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

class ScrambledFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        Ordner = std::filesystem::temp_directory_path() /
                 ("scrambler_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Ordner);
    }
    void TearDown() override { std::filesystem::remove_all(Ordner); }
    std::string Pfad(const std::string& name) const { return (Ordner / name).string(); }
    std::filesystem::path Ordner;
};

TEST_F(ScrambledFile, InPlaceRoundTripAndEmptyFile) {
    const std::string pfad = Pfad("Vorwahl.dat");
    ASSERT_TRUE(DateiErsetzen(pfad, AlleBytes()));
    // Source and target are the same file, so the content must have been read before the target is
    // overwritten.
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

TEST_F(ScrambledFile, MissingSourceUnscramblesToEmptyFileButCannotBeScrambled) {
    const std::string fehlt = Pfad("fehlt.dat");
    UnscrambleFile(fehlt, fehlt, StartschluesselAnbieter);
    EXPECT_EQ(DateiLesen(fehlt), "");
    EXPECT_THROW(ScrambleFile(Pfad("auch_nicht.dat"), Pfad("ziel.dat"), StartschluesselAnbieter),
                 std::runtime_error);
    // The failed call must not leave an empty target behind.
    EXPECT_FALSE(DateiExistiert(Pfad("ziel.dat")));
}

TEST_F(ScrambledFile, UnwritableTargetThrows) {
    const std::string quelle = Pfad("q.dat");
    ASSERT_TRUE(DateiErsetzen(quelle, "abc"));
    // The folders in this path do not exist, and neither direction creates them.
    const std::string ziel = Pfad("kein/ordner/z.dat");
    EXPECT_THROW(ScrambleFile(quelle, ziel, StartschluesselAnbieter), std::runtime_error);
    EXPECT_THROW(UnscrambleFile(quelle, ziel, StartschluesselAnbieter), std::runtime_error);
}

} // namespace
} // namespace brisomat
