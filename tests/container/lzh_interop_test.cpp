// The lh5 codec against archivers no one here wrote: Debian's jlha (Java) compresses and
// LZHDecode expands; our LZHEncode compresses and lhasa tests and expands.
#include "build_paths.hpp"
#include "container/lh5_format.hpp"
#include "container/lzh.hpp"
#include "lha_archive.hpp"

#include "data/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

// Whole rows are added until n is reached and the last one is then cut, so the text has exactly n
// bytes. With the fixed seed a shorter text is a prefix of a longer one: the 8192 and 8193 byte
// inputs differ only by the one extra byte.
std::string Tariftext(std::size_t n) {
    std::string text;
    std::mt19937 zufall(11);
    for (int zeile = 0; text.size() < n; ++zeile)
        text += std::to_string(zeile) + "#Anbieter " + std::to_string(zufall() % 40) + "#0" +
                std::to_string(zufall() % 9) + "08#0.0" + std::to_string(zufall() % 10) +
                "#1824#0.03#60#60\r\n";
    text.resize(n);
    return text;
}

// Keeps the low byte of each 32-bit number; the fixed seed lets a failure be repeated.
std::string Zufall(std::size_t n) {
    std::mt19937 zufall(5);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(zufall());
    return s;
}

struct TEingabe {
    const char* Name;
    std::string Daten;
};

std::vector<TEingabe> Eingaben() {
    std::string laeufe;
    // Run lengths grow from 50 to 50 + 97 * 39 = 3833 bytes. From the fourth run on (341) they
    // exceed 256, the longest lh5 match, and so need several matches in a row.
    for (int i = 0; i < 40; ++i)
        laeufe +=
            std::string(static_cast<std::size_t>(50 + 97 * i), static_cast<char>('a' + i % 26)) +
            Tariftext(200);
    // The running test program is the machine-code sample. If it cannot be read the input is
    // empty, which the jlha test reports through its ASSERT_FALSE.
    const auto programm = DateiLesen("/proc/self/exe");
    std::string binaer = programm.value_or("").substr(0, 150000);
    return {
        {"sample provider stream",
         DateiLesen(BRISOMAT_SOURCE_DIR "/data/Anbieter.txt").value_or("")},
        {"tariff text", Tariftext(300000)},
        {"binary", binaer},
        {"8192 bytes", Tariftext(8192)},
        {"8193 bytes", Tariftext(8193)},
        {"long runs", laeufe},
        {"one repeated byte", std::string(100000, 'x')},
        {"random", Zufall(50000)},
    };
}

class LZHInterop : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here and the test body is not run, but TearDown still is; Ordner is
    // then an empty path and remove_all finds nothing to delete.
    void SetUp() override {
        for (const char* programm : {"/usr/bin/jlha", "/usr/bin/lhasa"})
            if (!fs::exists(programm))
                GTEST_SKIP() << programm << " missing (Debian packages jlha-utils, lhasa)";
        // The process id keeps runs in parallel processes apart; tests within one process reuse
        // the name after TearDown has deleted the directory.
        Ordner = fs::temp_directory_path() / ("lzh_interop_" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
    }
    void TearDown() override { fs::remove_all(Ordner); }
    std::string Pfad(const std::string& name) const { return (Ordner / name).string(); }
    static int Ausfuehren(const std::string& befehl) { return std::system(befehl.c_str()); }

    fs::path Ordner;
};

// jlha writes header level 0, 1 or 2 as asked (a0o5 ...); incompressible input it stores
// as -lh0-, which proves nothing and is not counted.
TEST_F(LZHInterop, ExpandsWhatJlhaCompressed) {
    int geprueft = 0;
    // Moves on only after a counted lh5 member, so seven counted members use the levels 0, 1, 2,
    // 0, 1, 2, 0.
    int ebene = 0;
    for (const TEingabe& e : Eingaben()) {
        SCOPED_TRACE(e.Name);
        ASSERT_FALSE(e.Daten.empty());
        const std::string datei = Pfad("eingabe.bin");
        // A new name after each counted member, so that jlha starts a fresh archive. A stored
        // member does not raise the number; the random input, the one expected to be stored,
        // therefore comes last.
        const std::string archiv = Pfad("archiv" + std::to_string(geprueft) + ".lzh");
        ASSERT_TRUE(DateiErsetzen(datei, e.Daten));
        const std::string befehl = "cd '" + Ordner.string() + "' && /usr/bin/jlha a" +
                                   std::to_string(ebene) + "o5 '" + archiv +
                                   "' eingabe.bin > /dev/null 2>&1";
        ASSERT_EQ(Ausfuehren(befehl), 0) << befehl;
        const auto mitglied = lha::ErstesMitglied(DateiLesen(archiv).value_or(""));
        ASSERT_TRUE(mitglied.has_value());
        EXPECT_EQ(mitglied->Originalgroesse, e.Daten.size());
        if (mitglied->Methode != "-lh5-") {
            EXPECT_EQ(mitglied->Methode, "-lh0-");
            continue;
        }
        std::string komprimat;
        // LZHDecode wants the original size as four little-endian bytes before the bit stream,
        // which the member's data lacks: 8192 becomes 00 20 00 00.
        lha::LEAnhaengen(komprimat, static_cast<std::uint32_t>(e.Daten.size()), 4);
        komprimat += mitglied->Daten;
        std::string entpackt;
        LZHDecode(komprimat, entpackt);
        EXPECT_TRUE(entpackt == e.Daten) << "level " << ebene;
        ebene = (ebene + 1) % 3;
        ++geprueft;
    }
    // Of the eight inputs only the random one may end up stored.
    EXPECT_GE(geprueft, 7);
}

// Our bit stream in a level-0 archive: lhasa checks its CRC-16 and gives the bytes back.
TEST_F(LZHInterop, LhasaExpandsWhatLZHEncodeCompressed) {
    std::vector<TEingabe> eingaben = Eingaben();
    // Single-symbol forms: one literal only; 256 different bytes once each (every literal
    // length 8, so the code-length code has one symbol); and several blocks of 65535 symbols.
    std::string verschiedene;
    // 37 is odd and so shares no factor with 256: the products run through each byte value exactly
    // once, in mixed order (0, 37, 74, ...).
    for (int i = 0; i < 256; ++i)
        verschiedene.push_back(static_cast<char>(i * 37 % 256));
    eingaben.push_back({"one byte", "A"});
    eingaben.push_back({"256 different bytes", verschiedene});
    eingaben.push_back({"several blocks", Zufall(300000)});
    for (const TEingabe& e : eingaben) {
        SCOPED_TRACE(e.Name);
        const std::string komprimat = LZHEncode(e.Daten);
        const std::string archiv = Pfad("eigen.lzh");
        // The size field is dropped because the archive header carries the sizes itself.
        ASSERT_TRUE(DateiErsetzen(
            archiv,
            lha::Lh5Archiv(std::string_view(komprimat).substr(lh5::GroessenFeld), e.Daten)));
        EXPECT_EQ(Ausfuehren("/usr/bin/lhasa -tq '" + archiv + "' > /dev/null 2>&1"), 0);
        const std::string ausgabe = Pfad("ausgabe.bin");
        ASSERT_EQ(Ausfuehren("/usr/bin/lhasa -pq '" + archiv + "' > '" + ausgabe + "'"), 0);
        EXPECT_TRUE(DateiLesen(ausgabe) == e.Daten);
    }
}

// On text our compressor comes within a few percent of jlha's output size.
TEST_F(LZHInterop, RatioOnTextIsCloseToJlha) {
    const std::string text =
        Tariftext(300000) + DateiLesen(BRISOMAT_SOURCE_DIR "/data/Laender.txt").value_or("");
    ASSERT_TRUE(DateiErsetzen(Pfad("text.txt"), text));
    ASSERT_EQ(Ausfuehren("cd '" + Ordner.string() +
                         "' && /usr/bin/jlha ao5 text.lzh text.txt > /dev/null 2>&1"),
              0);
    const auto mitglied = lha::ErstesMitglied(DateiLesen(Pfad("text.lzh")).value_or(""));
    ASSERT_TRUE(mitglied.has_value());
    // Without the size field both numbers count the bare bit stream; the archive's headers are not
    // in Daten either.
    const double eigen = static_cast<double>(LZHEncode(text).size() - lh5::GroessenFeld);
    const double jlha = static_cast<double>(mitglied->Daten.size());
    RecordProperty("ratio_to_jlha", std::to_string(eigen / jlha));
    EXPECT_LT(eigen, jlha * 1.05) << "ours " << eigen << " jlha " << jlha;
}

} // namespace
} // namespace brisomat
