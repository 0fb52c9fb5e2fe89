#include "container/lzh.hpp"

#include <gtest/gtest.h>

#include <random>

namespace brisomat {
namespace {

std::string Zufall(std::size_t n, unsigned saat) {
    std::mt19937 zufall(saat);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(zufall() & 0xFF);
    return bytes;
}

std::string Tariftext(std::size_t n) {
    std::string text;
    std::mt19937 zufall(7);
    for (int zeile = 0; text.size() < n; ++zeile)
        text += std::to_string(zeile % 97) + "#Anbieter " + std::to_string(zufall() % 50) +
                "#60#60#0" + std::to_string(zufall() % 9) + "08#0.0" +
                std::to_string(zufall() % 10) + "#1824#0.03#\r\n";
    text.resize(n);
    return text;
}

std::string Entpackt(const std::string& komprimat) {
    std::string ziel;
    LZHDecode(komprimat, ziel);
    return ziel;
}

struct TFall {
    const char* Name;
    std::string Daten;
};

// Sizes around the 8 KiB piece and window, long runs, one repeated byte, incompressible
// bytes, and more symbols than one block holds.
std::vector<TFall> RundreiseFaelle() {
    std::string abwechselnd;
    for (int i = 0; i < 30000; ++i)
        abwechselnd += (i / 300) % 2 ? "ab" : "xyz";
    return {
        {"empty", ""},
        {"one byte", "A"},
        {"three bytes", "abc"},
        {"8192 text", Tariftext(8192)},
        {"8193 text", Tariftext(8193)},
        {"8193 one byte", std::string(8193, 'z')},
        {"run of zeros", std::string(300000, '\0')},
        {"random 70000", Zufall(70000, 1)},
        {"text 200000", Tariftext(200000)},
        {"alternating runs", abwechselnd},
        {"all bytes",
         [] {
             std::string s;
             for (int i = 0; i < 256 * 40; ++i)
                 s.push_back(static_cast<char>(i * 7 % 256));
             return s;
         }()},
    };
}

TEST(LZH, EncodeThenDecodeGivesTheBytesBack) {
    for (const TFall& fall : RundreiseFaelle()) {
        SCOPED_TRACE(fall.Name);
        const std::string komprimat = LZHEncode(fall.Daten);
        EXPECT_EQ(Entpackt(komprimat), fall.Daten);
    }
}

TEST(LZH, CompressesTextAndRunsAndAppendsToTheTarget) {
    const std::string text = Tariftext(100000);
    EXPECT_LT(LZHEncode(text).size(), text.size() / 3);
    EXPECT_LT(LZHEncode(std::string(100000, 'q')).size(), 200U);
    std::string ziel = "davor";
    LZHDecode(LZHEncode("danach"), ziel);
    EXPECT_EQ(ziel, "davordanach");
}

TEST(LZH, SizeFieldOfZeroOrLessGivesNothing) {
    std::string ziel;
    LZHDecode(std::string("\0\0\0\0", 4), ziel);
    LZHDecode(std::string("\xff\xff\xff\xff"
                          "garbage",
                          11),
              ziel);
    EXPECT_EQ(ziel, "");
}

} // namespace
} // namespace brisomat
