#include "container/lzh.hpp"
#include "fixtures/lzh_bomb.hpp"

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

// A compressed payload written bit by bit, most significant first, behind the size field.
class TBitstrom {
public:
    explicit TBitstrom(std::uint32_t groesse) {
        for (int i = 0; i < 4; ++i)
            Bytes.push_back(static_cast<char>((groesse >> (8 * i)) & 0xFF));
    }
    TBitstrom& operator()(std::uint32_t wert, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            Byte = static_cast<std::uint8_t>((Byte << 1) | ((wert >> i) & 1U));
            if (++Anzahl == 8) {
                Bytes.push_back(static_cast<char>(Byte));
                Anzahl = 0;
            }
        }
        return *this;
    }
    std::string Fertig() {
        while (Anzahl != 0)
            (*this)(0, 1);
        return Bytes;
    }

private:
    std::string Bytes;
    std::uint8_t Byte = 0;
    int Anzahl = 0;
};

// Block header pieces: symbol count, then the code-length, literal/length and position codes.
TBitstrom& EinzelLaengen(TBitstrom& b) {
    return b(0, 5)(0, 5);
}
TBitstrom& EinzelPosition(TBitstrom& b) {
    return b(0, 4)(0, 4);
}

TEST(LZH, SingleSymbolCodesTakeNoBits) {
    TBitstrom a(5);
    a(5, 16);
    EinzelLaengen(a)(0, 9)('A', 9);
    EinzelPosition(a);
    EXPECT_EQ(Entpackt(a.Fertig()), "AAAAA");

    // Only the code-length code is single-symbol: every literal has length 8 (symbol 10),
    // sent with no bits, so each literal's code is its byte.
    TBitstrom b(3);
    b(3, 16)(0, 5)(10, 5)(256, 9);
    EinzelPosition(b)('x', 8)('y', 8)('z', 8);
    EXPECT_EQ(Entpackt(b.Fertig()), "xyz");
}

TEST(LZH, DamagedStreamsAreCorruptAndLeaveTheTargetAlone) {
    const auto kopf = [](std::uint32_t groesse) {
        TBitstrom b(groesse);
        b(100, 16);
        return b;
    };
    struct TFall {
        const char* Name;
        std::string Komprimat;
        TDefektGrund Grund; // the guard that must fire
    };
    std::vector<TFall> faelle;
    {
        TBitstrom b = kopf(10);
        b(3, 5)(1, 3)(1, 3)(1, 3)(0, 2); // three codes of length 1
        faelle.push_back({"over-full code", b(0, 32).Fertig(), TDefektGrund::CoderaumFalsch});
    }
    {
        TBitstrom b = kopf(10);
        b(2, 5)(1, 3)(0, 3); // one code of length 1 leaves half the space unused
        faelle.push_back({"incomplete code", b(0, 32).Fertig(), TDefektGrund::CoderaumFalsch});
    }
    {
        TBitstrom b = kopf(10);
        b(1, 5)(7, 3)(0x3FF, 10)(0, 1); // 7 + 10 = 17 bits
        faelle.push_back({"code length above 16", b(0, 32).Fertig(), TDefektGrund::CodeZuLang});
    }
    {
        TBitstrom b = kopf(10);
        b(20, 5);
        faelle.push_back(
            {"code-length count above 19", b(0, 32).Fertig(), TDefektGrund::ZuVieleLaengen});
    }
    {
        TBitstrom b = kopf(10);
        EinzelLaengen(b)(0, 9)(510, 9);
        faelle.push_back({"single literal/length symbol outside the alphabet", b(0, 32).Fertig(),
                          TDefektGrund::SymbolAusserhalb});
    }
    {
        TBitstrom b = kopf(10);
        EinzelLaengen(b)(0, 9)('A', 9)(0, 4)(14, 4);
        faelle.push_back({"single position symbol outside the alphabet", b(0, 32).Fertig(),
                          TDefektGrund::SymbolAusserhalb});
    }
    {
        // Code-length code 0 -> "0", 1 -> "10", 2 -> "11"; then a run of 20 zeros in 5 lengths.
        TBitstrom b = kopf(10);
        b(3, 5)(1, 3)(2, 3)(2, 3)(0, 2)(5, 9)(3, 2)(0, 9);
        faelle.push_back(
            {"zero run past the count", b(0, 32).Fertig(), TDefektGrund::NullLaufZuLang});
    }
    // Zero bits past the end read as empty blocks forever.
    faelle.push_back(
        {"size but no bit stream", TBitstrom(100).Fertig(), TDefektGrund::StromZuEnde});
    faelle.push_back(
        {"size field cut", std::string("\x05\0\0", 3), TDefektGrund::GroessenfeldFehlt});
    {
        // Five symbols delivered, ten declared: the rest would come from zero bits.
        TBitstrom b(10);
        b(5, 16);
        EinzelLaengen(b)(0, 9)('A', 9);
        faelle.push_back(
            {"stream ends before the size", EinzelPosition(b).Fertig(), TDefektGrund::StromZuEnde});
    }
    const std::string voll = LZHEncode(Tariftext(50000));
    // Cut inside the symbols the reader runs out of bits; cut inside a block header the
    // zero bits after the end give lengths that cannot fill the code space.
    const std::pair<std::size_t, TDefektGrund> schnitte[] = {
        {voll.size() - 3, TDefektGrund::StromZuEnde},
        {voll.size() / 2, TDefektGrund::StromZuEnde},
        {std::size_t{12}, TDefektGrund::CoderaumFalsch},
        {std::size_t{4}, TDefektGrund::StromZuEnde},
    };
    for (const auto& [rest, grund] : schnitte)
        faelle.push_back({"truncated text stream", voll.substr(0, rest), grund});

    for (const auto& [name, komprimat, grund] : faelle) {
        SCOPED_TRACE(name);
        std::string ziel = "vorher";
        try {
            LZHDecode(komprimat, ziel);
            ADD_FAILURE() << "no error";
        } catch (const ECorruptFile& e) {
            EXPECT_STREQ(e.what(), "Compressed file is corrupt");
            EXPECT_EQ(e.Grund, grund);
        }
        EXPECT_EQ(ziel, "vorher");
    }
}

// The reader's 16-bit look-ahead: a stream whose last 16 bits are zero still expands when
// they are cut off; one byte more is too much.
TEST(LZH, LookAheadOfTwoBytesPastTheEndIsTolerated) {
    TBitstrom b(4);
    b(4, 16);
    EinzelLaengen(b)(0, 9)('@', 9); // '@' ends in four zero bits, then 8 + 4 zero bits follow
    const std::string komprimat = EinzelPosition(b).Fertig();
    EXPECT_EQ(Entpackt(komprimat.substr(0, komprimat.size() - 2)), "@@@@");
    EXPECT_THROW(Entpackt(komprimat.substr(0, komprimat.size() - 3)), ECorruptFile);
}

TEST(LZH, HugeDeclaredSizeIsNotAllocatedUpFront) {
    std::string komprimat = LZHEncode("abc");
    komprimat.replace(0, 4, "\xff\xff\xff\x7f");
    std::string ziel;
    EXPECT_THROW(LZHDecode(komprimat, ziel), ECorruptFile);
    EXPECT_LT(ziel.capacity(), 1U << 20);
    // A stream holding more than the size field says stops at the size.
    komprimat = LZHEncode("abcdef");
    komprimat[0] = 3;
    EXPECT_EQ(Entpackt(komprimat), "abc");
}

// A bomb expands exactly to its declared size in window-sized pieces; with a limit below
// that size nothing is expanded.
TEST(LZH, BombExpandsInPiecesOrIsRefusedByTheLimit) {
    const std::string bombe = fixture::LzhBombe(2);
    std::size_t gesamt = 0;
    std::size_t groesstesStueck = 0;
    bool nurNullen = true;
    LZHDecode(bombe, [&](std::string_view stueck) {
        gesamt += stueck.size();
        groesstesStueck = std::max(groesstesStueck, stueck.size());
        nurNullen = nurNullen && stueck.find_first_not_of('\0') == std::string_view::npos;
    });
    EXPECT_EQ(gesamt, 2U * lh5::BlockSymboleMax * lh5::LaengsterTreffer);
    EXPECT_EQ(groesstesStueck, static_cast<std::size_t>(lh5::Fenster));
    EXPECT_TRUE(nurNullen);

    std::string ziel = "x";
    EXPECT_THROW(LZHDecode(bombe, ziel, gesamt - 1), ECorruptFile);
    EXPECT_EQ(ziel, "x");
    EXPECT_LT(ziel.capacity(), 1U << 20);
}

} // namespace
} // namespace brisomat
