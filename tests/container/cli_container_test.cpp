// The maintainers' commands of brisomat-cli, run as a process.
#include "container/container_writer.hpp"
#include "container/lzh.hpp"
#include "container/scrambler.hpp"
#include "data/files.hpp"
#include "fixtures/cli_runner.hpp"
#include "fixtures/lzh_bomb.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

using TErgebnis = fixture::TCliErgebnis;

// Runs each test in a new folder under the temporary directory, named after process and test, and
// removes it afterwards.
class CliContainer : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() /
                 ("cli_container_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Ordner);
    }
    void TearDown() override { fs::remove_all(Ordner); }
    // Returned without quotes, since the path is also used for reading files directly; in a
    // command line the caller sets the quotes.
    std::string Pfad(const std::string& name) const { return (Ordner / name).string(); }

    TErgebnis Cli(const std::string& argumente) const {
        return fixture::CliAufruf(argumente, Ordner);
    }
    // Returns the path so that a call can stand inside a command line. A failed write marks the
    // test as failed but does not stop it.
    std::string Datei(const std::string& name, const std::string& inhalt) const {
        EXPECT_TRUE(DateiErsetzen(Pfad(name), inhalt));
        return Pfad(name);
    }

    fs::path Ordner;
};

// The seed is fixed, so each call gives the same bytes, and a shorter result is the beginning of a
// longer one. At least about one byte in seven is zero, which would show up code that treats the
// data as a text ending at the first zero.
std::string Binaer(std::size_t n) {
    std::mt19937 zufall(3);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(zufall() % 7 == 0 ? 0 : zufall());
    return s;
}

TEST_F(CliContainer, PackThenUnpackGivesEveryStreamBack) {
    const std::string text = "1#Alpha\r\n\xe4\xf6\xfc\r\n";
    const std::string binaer = Binaer(40000);
    const std::string a = Datei("a.txt", text);
    const std::string b = Datei("b.bin", binaer);
    const std::string leer = Datei("leer", "");
    // Four forms of the file: compressed or stored, each in clear and encrypted. The streams are a
    // text with bytes above 7F, 40000 binary bytes and an empty one.
    for (const std::string form : {"", "--stored "})
        for (const std::string schluessel : {"", "geheim"}) {
            SCOPED_TRACE(form + schluessel);
            const std::string dat = Pfad("Anbieter.dat");
            const std::string verschl = schluessel.empty() ? "" : "--encrypt " + schluessel + " ";
            ASSERT_EQ(Cli("pack -o '" + dat + "' " + form + verschl + "Anbieter='" + a +
                          "' Internet='" + b + "' Laender='" + leer + "'")
                          .Status,
                      0);
            const std::string mitKey = schluessel.empty() ? "" : " --key " + schluessel;
            const TErgebnis liste = Cli("unpack '" + dat + "'" + mitKey);
            EXPECT_EQ(liste.Status, 0) << liste.Fehler;
            // The sizes are those of the unpacked streams, so the listing is the same for all four
            // forms, in the order of packing.
            EXPECT_EQ(liste.Aus, "Anbieter\t" + std::to_string(text.size()) +
                                     "\nInternet\t40000\n"
                                     "Laender\t0\n");
            // The name is written in lower case on purpose: streams are found without regard to
            // case. The bytes come out as packed, not turned into UTF-8.
            EXPECT_EQ(Cli("unpack '" + dat + "' --stream anbieter" + mitKey).Aus, text);
            // Compared inside EXPECT_TRUE so that a failure does not print 40000 binary bytes.
            EXPECT_TRUE(Cli("unpack '" + dat + "' --stream Internet" + mitKey).Aus == binaer);
            EXPECT_EQ(Cli("unpack '" + dat + "' --stream Laender" + mitKey).Aus, "");
        }
}

// The file is scrambled with the provider start key over the writer's container.
TEST_F(CliContainer, PackWritesTheScrambledContainer) {
    const std::string dat = Pfad("Anbieter.dat");
    ASSERT_EQ(Cli("pack -o '" + dat + "' --stored Anbieter='" + Datei("a", "xyz") + "'").Status, 0);
    // The arguments false and "" match --stored and the missing --encrypt; with other values the
    // bytes would differ.
    std::string erwartet = ContainerSchreiben({{"Anbieter", "xyz"}}, false, "");
    ScrambleBuffer(erwartet, StartschluesselAnbieter);
    EXPECT_EQ(DateiLesen(dat), erwartet);
}

TEST_F(CliContainer, ScrambleAndUnscrambleInPlaceWithEitherKey) {
    const std::string inhalt = "0228#Vorwahl\r\n";
    const std::string pfad = Datei("Vorwahl.dat", inhalt);
    // Input and output are the same file, so the command has to read everything before it replaces
    // the file.
    ASSERT_EQ(Cli("scramble --key areacode '" + pfad + "' '" + pfad + "'").Status, 0);
    std::string erwartet = inhalt;
    ScrambleBuffer(erwartet, StartschluesselVorwahl);
    EXPECT_EQ(DateiLesen(pfad), erwartet);
    ASSERT_EQ(Cli("unscramble --key areacode '" + pfad + "' '" + Pfad("klar") + "'").Status, 0);
    EXPECT_EQ(DateiLesen(Pfad("klar")), inhalt);
    // The scrambled form carries nothing to check a key against: the wrong key still exits 0 and
    // just gives other bytes.
    ASSERT_EQ(Cli("unscramble --key provider '" + pfad + "' '" + Pfad("falsch") + "'").Status, 0);
    EXPECT_NE(DateiLesen(Pfad("falsch")), inhalt);
}

TEST_F(CliContainer, LzhEncodeAndDecode) {
    // The random part can hardly be compressed, the run of 30000 equal bytes very well, so the
    // packed file is sure to be smaller.
    const std::string daten = Binaer(20000) + std::string(30000, 'r');
    const std::string ein = Datei("ein", daten);
    ASSERT_EQ(Cli("lzh-encode '" + ein + "' '" + Pfad("gepackt") + "'").Status, 0);
    // A missing file would count as 0 bytes and pass here; decoding it in the next step would then
    // fail.
    EXPECT_LT(DateiLesen(Pfad("gepackt")).value_or("").size(), daten.size());
    ASSERT_EQ(Cli("lzh-decode '" + Pfad("gepackt") + "' '" + Pfad("aus.bin") + "'").Status, 0);
    EXPECT_TRUE(DateiLesen(Pfad("aus.bin")) == daten);
    // OUT "-": the bytes go to standard output.
    const TErgebnis gestreamt = Cli("lzh-decode '" + Pfad("gepackt") + "' -");
    EXPECT_EQ(gestreamt.Status, 0);
    EXPECT_TRUE(gestreamt.Aus == daten);

    // Only the first 100 bytes of the packed file, so the decoder runs out of input. It must
    // report this and leave no output file.
    const std::string kaputt = Datei("kaputt", DateiLesen(Pfad("gepackt"))->substr(0, 100));
    const TErgebnis e = Cli("lzh-decode '" + kaputt + "' '" + Pfad("nie") + "'");
    EXPECT_EQ(e.Status, 1);
    EXPECT_EQ(e.Fehler, "brisomat-cli: Compressed file is corrupt\n");
    EXPECT_FALSE(DateiExistiert(Pfad("nie")));
}

// One expected failure: exit status 1 when a well-formed command cannot do its work, 2 when its
// arguments are wrong.
struct TFehlerfall {
    int Status;
    const char* Meldung; // start of the first line on standard error
};

TEST_F(CliContainer, FailuresAndWrongUsage) {
    const std::string kaputt = Datei("kaputt.dat", "kein Container");
    const std::string gut = Pfad("gut.dat");
    ASSERT_EQ(Cli("pack -o '" + gut + "' A='" + Datei("a", "a") + "'").Status, 0);
    // The table keeps only pointers into this string, so it has to live until the loop below has
    // ended.
    const std::string istOrdner = "brisomat-cli: \"" + Ordner.string() + "\" is a directory";
    // The cases with status 2 are, in order: no stream, no output file, an argument without "=",
    // an unknown key name, one path where two are needed, and three where two are needed.
    const std::vector<std::pair<std::string, TFehlerfall>> faelle = {
        {"unpack '" + kaputt + "'", {1, "brisomat-cli: File is corrupt.\n"}},
        {"unpack '" + gut + "' --stream B", {1, "brisomat-cli: no stream named 'B'"}},
        {"unpack '" + Pfad("fehlt") + "'", {1, "brisomat-cli: Cannot open file"}},
        {"pack -o '" + Pfad("x") + "' A='" + Pfad("fehlt") + "'", {1, "brisomat-cli: Cannot open"}},
        {"pack -o '" + Pfad("kein/ordner") + "' A='" + gut + "'",
         {1, "brisomat-cli: Cannot create"}},
        {"scramble --key provider '" + Pfad("fehlt") + "' '" + Pfad("x") + "'",
         {1, "brisomat-cli: "}},
        {"pack -o '" + Pfad("x") + "'", {2, "brisomat-cli: "}},
        {"pack A=b", {2, "brisomat-cli: "}},
        {"pack -o x keinpaar", {2, "brisomat-cli: "}},
        {"scramble --key gross a b", {2, "brisomat-cli: "}},
        {"unscramble --key provider nur_eins", {2, "brisomat-cli: "}},
        {"lzh-encode a b c", {2, "brisomat-cli: "}},
        // A directory where a file is expected is named as such.
        {"unpack '" + Ordner.string() + "'", {1, istOrdner.c_str()}},
        {"lzh-decode '" + Ordner.string() + "' '" + Pfad("x") + "'", {1, istOrdner.c_str()}},
        {"pack -o '" + Pfad("x") + "' A='" + Ordner.string() + "'", {1, istOrdner.c_str()}},
        {"lzh-encode '" + gut + "' '" + Ordner.string() + "'",
         {1, "brisomat-cli: Cannot create file"}},
    };
    for (const auto& [argumente, fall] : faelle) {
        SCOPED_TRACE(argumente);
        const TErgebnis e = Cli(argumente);
        EXPECT_EQ(e.Status, fall.Status);
        // Only the start is compared, because what follows can hold paths or further text.
        EXPECT_EQ(e.Fehler.rfind(fall.Meldung, 0), 0U) << e.Fehler;
    }
}

// A failed command leaves its output file as it was.
TEST_F(CliContainer, FailureLeavesTheOutputAlone) {
    // The file named as output exists beforehand, so a command that opened it for writing before
    // reading its input would empty it.
    const std::string notizen = Datei("notes.txt", "meine Notizen");
    for (const std::string befehl : {"unscramble --key provider", "scramble --key provider"}) {
        SCOPED_TRACE(befehl);
        const TErgebnis e = Cli(befehl + " '" + Pfad("does-not-exist.dat") + "' '" + notizen + "'");
        EXPECT_EQ(e.Status, 1);
        EXPECT_EQ(e.Fehler.rfind("brisomat-cli: Cannot open file", 0), 0U) << e.Fehler;
        EXPECT_EQ(DateiLesen(notizen).value(), "meine Notizen");
    }
    // Cut at 5000 bytes, the input ends after the decoder has had enough of it to produce output;
    // even then the notes must stay whole.
    const std::string komprimat = LZHEncode(Binaer(20000));
    const TErgebnis e = Cli("lzh-decode '" + Datei("kaputt", komprimat.substr(0, 5000)) + "' '" +
                            notizen + "'");
    EXPECT_EQ(e.Status, 1);
    EXPECT_EQ(DateiLesen(notizen).value(), "meine Notizen");
    // The test itself makes notes.txt and kaputt; a temporary output file left behind by a failed
    // command would raise the number above 4.
    EXPECT_EQ(std::distance(fs::directory_iterator(Ordner), fs::directory_iterator()), 4);
}

TEST_F(CliContainer, EncryptedFileWithoutKeyAsksForTheKey) {
    const std::string datei = Pfad("geheim.dat");
    ASSERT_EQ(Cli("pack -o '" + datei + "' --encrypt sesam A='" + Datei("a", "abc") + "'").Status, 0);
    const TErgebnis ohne = Cli("unpack '" + datei + "'");
    // A missing key counts as wrong usage, status 2, and not as a corrupt file, since giving the
    // option solves it.
    EXPECT_EQ(ohne.Status, 2);
    EXPECT_EQ(ohne.Fehler.rfind("brisomat-cli: the file is encrypted: give its key with --key", 0),
              0U)
        << ohne.Fehler;
    const TErgebnis mit = Cli("unpack '" + datei + "' --key sesam --stream A");
    EXPECT_EQ(mit.Status, 0) << mit.Fehler;
    EXPECT_EQ(mit.Aus, "abc");
}

// The maintainers' decoder takes any declared size and writes it piece by piece.
TEST_F(CliContainer, DecoderExpandsAnySizeIntoTheOutput) {
    const std::string bombe = Datei("bombe.lzh", fixture::LzhBombe(1));
    const TErgebnis e = Cli("lzh-decode '" + bombe + "' '" + Pfad("gross") + "'");
    // Has to stop the test on failure, because file_size throws when the output does not exist.
    ASSERT_EQ(e.Status, 0) << e.Fehler;
    // The size of one block with the largest number of symbols, each a match of the greatest
    // length. The cast comes before the product so that it is computed in the wide type.
    EXPECT_EQ(fs::file_size(Pfad("gross")),
              static_cast<std::uintmax_t>(lh5::BlockSymboleMax) * lh5::LaengsterTreffer);
}

} // namespace
} // namespace brisomat
