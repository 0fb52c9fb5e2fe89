/*
 * Loads stream collections into TZbStreams and checks the directory, the stream contents and the
 * reported errors. A container is two marker bytes, one for compression and one for encryption,
 * followed by the payload, which holds the collection image. Intact containers mostly come from
 * ContainerSchreiben; Abbild and Eintrag build images by hand, so that a test can put in counts
 * and sizes the data does not bear out. Key, GroesseMax and the event handlers act during loading
 * and must be set before it, while GetStream and Verzeichnis read what the last load left.
 */
#include "build_paths.hpp"
#include "container/container_writer.hpp"
#include "container/lzh.hpp"
#include "container/scrambler.hpp"
#include "container/zbstreams.hpp"

#include "data/files.hpp"
#include "fixtures/lzh_bomb.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>

namespace brisomat {
namespace {

// The second stream holds a zero byte and bytes above 0x7F; its length of 6 is given because the
// string would otherwise end at the zero.
const std::vector<TStreamEintrag> ZweiStreams = {
    {"Anbieter", "1#Alpha\r\n01011\r\n"},
    {"Internet", std::string("bin\0\xff\x80", 6)},
};

// Collection image written by hand: signature, count, entries.
std::string Abbild(std::int32_t anzahl, const std::string& eintraege) {
    std::string abbild("\1\2\3\4\5\6\7\x8", 8);
    // Little-endian, and converted to unsigned before shifting, so that a negative count can be
    // written too: -1 becomes FF FF FF FF. An image without entries is 8 + 4 = 12 bytes long.
    for (int i = 0; i < 4; ++i)
        abbild.push_back(static_cast<char>((static_cast<std::uint32_t>(anzahl) >> (8 * i)) & 0xFF));
    return abbild + eintraege;
}

// An entry; the size field says the data's size unless given.
std::string Eintrag(const std::string& name, const std::string& daten,
                    std::optional<std::int32_t> groesse = std::nullopt) {
    // A given size goes into the field unchecked while the data stays as it is; -2 is written as
    // FE FF FF FF.
    const auto s =
        static_cast<std::uint32_t>(groesse.value_or(static_cast<std::int32_t>(daten.size())));
    std::string e;
    // The name's length takes two bytes, low byte first. Entry "A" with "abc" is thus 2 + 1 + 4 +
    // 3 = 10 bytes long.
    e.push_back(static_cast<char>(name.size() & 0xFF));
    e.push_back(static_cast<char>(name.size() >> 8));
    e += name;
    for (int i = 0; i < 4; ++i)
        e.push_back(static_cast<char>((s >> (8 * i)) & 0xFF));
    return e + daten;
}

TEST(ContainerWriter, WritesMarkersAndTheImageInOrder) {
    const std::string c = ContainerSchreiben(ZweiStreams, false, "");
    EXPECT_EQ(c, "  " + Abbild(2, Eintrag("Anbieter", ZweiStreams[0].Daten) +
                                      Eintrag("Internet", ZweiStreams[1].Daten)));
    // The first marker is '&' for compressed, the second '*' for encrypted, and a space stands for
    // neither; a non-empty key is what turns encryption on.
    EXPECT_EQ(ContainerSchreiben({}, true, "").substr(0, 2), "& ");
    EXPECT_EQ(ContainerSchreiben({}, true, "geheim").substr(0, 2), "&*");
    EXPECT_EQ(ContainerSchreiben({}, false, "geheim").substr(0, 2), " *");
}

TEST(ZbStreams, StoredPlainContainerFindsNamesIgnoringCase) {
    TZbStreams zb;
    zb.LoadFromBytes(ContainerSchreiben(ZweiStreams, false, ""));
    EXPECT_FALSE(zb.Compressed);
    EXPECT_FALSE(zb.Encrypted);
    // GetStream appends to its target, so the text already there must survive.
    std::string ziel = "vorher:";
    zb.GetStream("anbieter", ziel);
    EXPECT_EQ(ziel, "vorher:" + ZweiStreams[0].Daten);
    std::string internet;
    zb.GetStream("INTERNET", internet);
    EXPECT_EQ(internet, ZweiStreams[1].Daten);
    std::string fehlt;
    // An unknown name and an empty one leave the target untouched and raise no error.
    zb.GetStream("Laender", fehlt);
    zb.GetStream("", fehlt);
    EXPECT_EQ(fehlt, "");
}

// Every combination the writer offers reads back, and the properties tell what was found.
TEST(ZbStreams, EveryWriterCombinationReadsBack) {
    std::vector<TStreamEintrag> streams = ZweiStreams;
    // 20004 bytes, more than two 8 KiB windows, so the compressed form has to carry matches across
    // window borders.
    streams.push_back({"Laender", std::string(20000, 'x') + "Ende"});
    streams.push_back({"Leer", ""});
    for (const bool komprimiert : {false, true})
        for (const std::string schluessel : {"", "Schl\xfc"
                                                 "ssel"}) {
            SCOPED_TRACE(std::to_string(komprimiert) + " '" + schluessel + "'");
            TZbStreams zb;
            // Set before loading, since the payload is decrypted during the load.
            zb.Key = schluessel;
            zb.LoadFromBytes(ContainerSchreiben(streams, komprimiert, schluessel));
            EXPECT_EQ(zb.Compressed, komprimiert);
            EXPECT_EQ(zb.Encrypted, !schluessel.empty());
            for (const auto& s : streams) {
                std::string daten;
                zb.GetStream(s.Name, daten);
                EXPECT_EQ(daten, s.Daten) << s.Name;
            }
            // GetStream gives the same empty result for "Leer" as for a name that does not exist;
            // only the count shows that the entry was kept.
            EXPECT_EQ(zb.Verzeichnis().size(), streams.size());
        }
}

TEST(ZbStreams, DirectoryIsSortedAndTheFirstOfTwoEqualNamesStays) {
    TZbStreams zb;
    // The second and third names differ only in case, including the Latin-1 umlaut 0xC4 against
    // 0xE4. The umlaut is listed after "Zeta", by its code and not as a form of A.
    zb.LoadFromBytes("  " + Abbild(3, Eintrag("Zeta", "z") + Eintrag("\xc4pfel", "erste") +
                                          Eintrag("\xe4PFEL", "zweite")));
    const auto verzeichnis = zb.Verzeichnis();
    ASSERT_EQ(verzeichnis.size(), 2U);
    EXPECT_EQ(verzeichnis[0].Name, "Zeta");
    EXPECT_EQ(verzeichnis[1].Name, "\xc4pfel");
    // Five bytes are "erste"; the dropped entry "zweite" would have six.
    EXPECT_EQ(verzeichnis[1].Groesse, 5U);
    std::string daten;
    zb.GetStream("\xe4pfel", daten);
    EXPECT_EQ(daten, "erste");
}

TEST(ZbStreams, EmptyCollectionAndStreamAndFileLoading) {
    TZbStreams zb;
    // A second marker other than '*' is read as not encrypted: '?' loads without a key.
    zb.LoadFromBytes("&?" + LZHEncode(Abbild(0, "")));
    EXPECT_TRUE(zb.Verzeichnis().empty());
    EXPECT_TRUE(zb.Compressed);

    // The same object is loaded again and again here; each load replaces the previous collection.
    std::istringstream strom(ContainerSchreiben(ZweiStreams, true, ""));
    zb.LoadFromStream(strom);
    EXPECT_EQ(zb.Verzeichnis().size(), 2U);

    const auto pfad = std::filesystem::temp_directory_path() /
                      ("zbstreams_" + std::to_string(::getpid()) + ".dat");
    std::string datei = ContainerSchreiben({{"Laender", "L"}}, true, "");
    ASSERT_TRUE(DateiErsetzen(pfad.string(), datei));
    zb.LoadFromFile(pfad.string());
    // Removed before the checks that follow, the last of which needs the file to be missing.
    std::filesystem::remove(pfad);
    std::string laender;
    zb.GetStream("laender", laender);
    EXPECT_EQ(laender, "L");
    EXPECT_THROW(zb.LoadFromFile(pfad.string()), std::runtime_error);
}

// Scrambled on disk like the provider data file.
TEST(ZbStreams, ReadsAScrambledFileAfterUnscrambling) {
    std::string datei = ContainerSchreiben(ZweiStreams, true, "");
    // The whole file is scrambled, marker bytes included, so loading it as it stands must fail.
    ScrambleBuffer(datei, StartschluesselAnbieter);
    TZbStreams zb;
    EXPECT_THROW(zb.LoadFromBytes(datei), ECorruptFile);
    UnscrambleBuffer(datei, StartschluesselAnbieter);
    zb.LoadFromBytes(datei);
    EXPECT_EQ(zb.Verzeichnis().size(), 2U);
}

struct TDefekt {
    const char* Fall;
    std::string Bytes;
    bool SammlungBleibt; // damage found before the directory is read
    TDefektGrund Grund;  // the guard that must fire
};

// Each damaged container calls OnCorrupt once and raises "File is corrupt.".
TEST(ZbStreams, DamageIsReportedAsCorruptFile) {
    const std::string gut = Eintrag("A", "abc");
    const std::string gepackt = LZHEncode(Abbild(1, gut));
    // Offsets follow from the layout. Ten bytes of an empty image are the signature and half the
    // count; five bytes of the entry "A" end within its size field; name length FF 00 asks for 255
    // bytes where one is left. In the stored image marked as compressed, 01 02 03 04 is taken as
    // the size and 05 06 as the symbol count; the next bytes, 07 08, give a code-length count of 0
    // and then the single symbol 28, outside the 19 allowed.
    const std::vector<TDefekt> faelle = {
        {"empty file", "", true, TDefektGrund::MarkenFehlen},
        {"one marker", " ", true, TDefektGrund::MarkenFehlen},
        {"markers only", "  ", true, TDefektGrund::Signatur},
        {"short signature", "  \1\2\3", true, TDefektGrund::Signatur},
        {"wrong signature", "  \1\2\3\4\5\6\7\x9" + std::string(4, '\0'), true,
         TDefektGrund::Signatur},
        {"compressed marker on a stored image", "& " + Abbild(1, gut), true,
         TDefektGrund::SymbolAusserhalb},
        {"truncated bit stream", "& " + gepackt.substr(0, gepackt.size() / 2), true,
         TDefektGrund::CoderaumFalsch},
        {"encrypted without key", "&*" + gepackt, true, TDefektGrund::Entschluesselung},
        {"count missing", "  " + Abbild(0, "").substr(0, 10), false, TDefektGrund::AbbildZuEnde},
        {"negative count", "  " + Abbild(-1, ""), false, TDefektGrund::AnzahlNegativ},
        {"count beyond the entries", "  " + Abbild(2, gut), false, TDefektGrund::AbbildZuEnde},
        {"name length past the end",
         "  " + Abbild(1, std::string("\xff\x00"
                                      "A",
                                      3)),
         false, TDefektGrund::AbbildZuEnde},
        {"negative size", "  " + Abbild(1, Eintrag("A", "abc", -2)), false,
         TDefektGrund::GroesseNegativ},
        {"size past the end", "  " + Abbild(1, Eintrag("A", "abc", 4)), false,
         TDefektGrund::AbbildZuEnde},
        {"size field cut", "  " + Abbild(1, Eintrag("A", "abc").substr(0, 5)), false,
         TDefektGrund::AbbildZuEnde},
    };
    for (const TDefekt& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        TZbStreams zb;
        // A good collection of two streams is loaded first, so that the end of the loop can tell
        // whether the failed load kept it or cleared it.
        zb.LoadFromBytes(ContainerSchreiben(ZweiStreams, false, ""));
        int gemeldet = 0;
        zb.OnCorrupt = [&](TZbStreams& sender) {
            EXPECT_EQ(&sender, &zb);
            ++gemeldet;
        };
        try {
            zb.LoadFromBytes(fall.Bytes);
            ADD_FAILURE() << "no error";
        } catch (const ECorruptFile& e) {
            // The text is the container's own even when the damage lies in the bit stream, where
            // LZHDecode alone says "Compressed file is corrupt"; Grund still names the inner
            // guard.
            EXPECT_STREQ(e.what(), "File is corrupt.");
            EXPECT_EQ(e.Grund, fall.Grund);
        }
        EXPECT_EQ(gemeldet, 1);
        EXPECT_EQ(zb.Verzeichnis().size(), fall.SammlungBleibt ? 2U : 0U);
    }
}

// The size limit is judged on the declared size, before expanding, and on stored images.
TEST(ZbStreams, ImageBeyondTheSizeLimitIsCorrupt) {
    const std::string abbild = Abbild(1, Eintrag("A", "abc"));
    for (const bool komprimiert : {true, false}) {
        SCOPED_TRACE(komprimiert ? "compressed" : "stored");
        const std::string datei =
            komprimiert ? "& " + LZHEncode(abbild) : std::string("  ") + abbild;
        TZbStreams zb;
        // The limit is inclusive: the image has 12 + 10 = 22 bytes, so 22 loads and 21 is refused.
        zb.GroesseMax = abbild.size();
        EXPECT_NO_THROW(zb.LoadFromBytes(datei));
        zb.GroesseMax = abbild.size() - 1;
        EXPECT_THROW(zb.LoadFromBytes(datei), ECorruptFile);
    }
    // 24 blocks declare 400 MB in 160 bytes; refused at once, no allocation.
    const std::string bombe = "& " + fixture::LzhBombe(24);
    EXPECT_LT(bombe.size(), 200U);
    TZbStreams zb;
    zb.GroesseMax = ProviderDatenMax;
    // The exception alone would not show whether the data was expanded first; the time limit is
    // there for that.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(zb.LoadFromBytes(bombe), ECorruptFile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(ZbStreams, EncryptedPayloadTakesTheKeyFromTheEventOrTheProperty) {
    const std::string datei = ContainerSchreiben(ZweiStreams, true, "richtig");
    TZbStreams zb;
    int gefragt = 0;
    zb.OnAskForKey = [&](TZbStreams&) {
        ++gefragt;
        return std::string("richtig");
    };
    zb.Key = "falsch";
    zb.LoadFromBytes(datei);
    EXPECT_EQ(gefragt, 1);
    // The event's answer replaces the wrong key in the property.
    EXPECT_EQ(zb.Key, "richtig");
    EXPECT_TRUE(zb.Encrypted);

    TZbStreams ohneEreignis;
    ohneEreignis.Key = "falsch";
    EXPECT_THROW(ohneEreignis.LoadFromBytes(datei), ECorruptFile);
    // A failed load leaves the key as the caller set it, and the same object can load once the key
    // is corrected.
    EXPECT_EQ(ohneEreignis.Key, "falsch");
    ohneEreignis.Key = "richtig";
    ohneEreignis.LoadFromBytes(datei);
    EXPECT_EQ(ohneEreignis.Verzeichnis().size(), 2U);
    // A plain payload keeps the key and asks nothing.
    zb.LoadFromBytes(ContainerSchreiben(ZweiStreams, true, ""));
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(zb.Key, "richtig");
    EXPECT_FALSE(zb.Encrypted);
}

// A stream with an empty name is kept and listed, but GetStream with an empty name gives
// nothing (first found by fuzzing).
TEST(ZbStreams, EmptyNameIsListedButNeverReturned) {
    TZbStreams zb;
    zb.LoadFromBytes("  " + Abbild(2, Eintrag("", "leer benannt") + Eintrag("A", "a")));
    const auto verzeichnis = zb.Verzeichnis();
    ASSERT_EQ(verzeichnis.size(), 2U);
    EXPECT_EQ(verzeichnis[0].Name, "");
    // "leer benannt" has 12 bytes; the empty name sorts before "A".
    EXPECT_EQ(verzeichnis[0].Groesse, 12U);
    std::string daten;
    zb.GetStream("", daten);
    EXPECT_EQ(daten, "");
}

// Inputs the fuzzers reported: each loads or is reported damaged, nothing else.
TEST(ZbStreams, FuzzFindingsLoadOrAreCorrupt) {
    const std::filesystem::path ordner = BRISOMAT_SOURCE_DIR "/tests/container/data/fuzz";
    int anzahl = 0;
    for (const auto& datei : std::filesystem::directory_iterator(ordner)) {
        SCOPED_TRACE(datei.path().string());
        const std::string bytes = DateiLesen(datei.path().string()).value_or("");
        TZbStreams zb;
        std::string ausgabe;
        // Only ECorruptFile is accepted; another exception leaves the loop and fails the test.
        try {
            // Files whose names begin with "lzh" are bare compressed payloads for the decoder; the
            // others are whole containers.
            if (datei.path().filename().string().rfind("lzh", 0) == 0)
                LZHDecode(bytes, ausgabe);
            else
                zb.LoadFromBytes(bytes);
        } catch (const ECorruptFile&) {
        }
        ++anzahl;
    }
    // An empty directory would otherwise pass without a single input having been tried.
    EXPECT_GT(anzahl, 0);
}

} // namespace
} // namespace brisomat
