// brisomat-cli check-update against a web server on 127.0.0.1: a newer version, an equal
// one, other data, an empty file, a 404, an error page, a server that never answers, and
// answers that never end.
#include "fixtures/cli_runner.hpp"
#include "fixtures/update_server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

class CheckUpdateBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Ordner = fs::temp_directory_path() / ("brisomat-update-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        // The bundled sample data's date, as the command compares with it.
        Datenstand = fixture::CliAufruf("providers --data-date", Ordner).Aus;
        Datenstand.pop_back();
        const std::pair<const char*, std::string> dateien[] = {
            {"neu", "1.00.21\r\n" + Datenstand + "\r\n"},
            {"gleich", "1.00.20d\r\n" + Datenstand + "\r\nfrei\r\n"},
            {"daten", "1.00.20d\n20991231\n"},
            {"leer", ""},
            {"seite", "<html><body>Willkommen</body></html>\n"},
        };
        for (const auto& [name, inhalt] : dateien) {
            fs::create_directories(Ordner / name / "brisom");
            std::ofstream(Ordner / name / "brisom" / "update.dat", std::ios::binary) << inhalt;
        }
        Server = new fixture::TUpdateServer(Ordner);
    }
    static void TearDownTestSuite() {
        delete Server;
        fs::remove_all(Ordner);
    }

    static fixture::TCliErgebnis Pruefen(const std::string& basis) {
        return fixture::CliAufruf("check-update --timeout 1500 --url '" + basis + "'", Ordner);
    }

    static inline fs::path Ordner;
    static inline std::string Datenstand;
    static inline fixture::TUpdateServer* Server = nullptr;
};

TEST_F(CheckUpdateBefehl, AnswersOfTheServer) {
    ASSERT_TRUE(Server->Laeuft());
    ASSERT_EQ(Datenstand.size(), 8u);
    const struct {
        std::string Basis;
        int Status;
        const char* Aus;
        const char* Fehler;
    } faelle[] = {
        {Server->Adresse("/neu"), 0, "update\n", ""},
        {Server->Adresse("/gleich/"), 0, "current\n", ""},
        {Server->Adresse("/daten"), 0, "update\n", ""},
        {Server->Adresse("/leer"), 0, "", ""},
        {Server->Adresse("/fehlt"), 1, "", "brisomat-cli: Update-Server meldet HTTP-Status 404\n"},
        {Server->Adresse("/seite"), 1, "", "brisomat-cli: Antwort ist keine Update-Datei\n"},
        {Server->StummeAdresse(), 1, "", "brisomat-cli: Update-Server antwortet nicht\n"},
        {"http://127.0.0.1:1", 1, "", "brisomat-cli: Update-Server nicht erreichbar\n"},
        {"file:///etc", 1, "", "brisomat-cli: Update-Server nicht erreichbar\n"},
    };
    for (const auto& f : faelle) {
        const auto r = Pruefen(f.Basis);
        EXPECT_EQ(r.Status, f.Status) << f.Basis;
        EXPECT_EQ(r.Aus, f.Aus) << f.Basis;
        EXPECT_EQ(r.Fehler, f.Fehler) << f.Basis;
    }
}

// An answer that never ends is cut off as it arrives: at the size limit when a body streams,
// at the time limit when the headers never end; the memory stays small either way.
TEST_F(CheckUpdateBefehl, EndlessAnswersAreCutOff) {
    ASSERT_TRUE(Server->Laeuft());
    const struct {
        std::string Basis;
        const char* Fehler;
    } faelle[] = {
        {Server->Adresse("/endlos"), "brisomat-cli: Antwort ist zu gro\xC3\x9F f\xC3\xBCr eine Update-Datei\n"},
        {Server->Adresse("/kopfzeilen"), "brisomat-cli: Update-Server antwortet nicht\n"},
    };
    constexpr auto Zeitlimit = std::chrono::milliseconds(1500);
    constexpr long SpeicherGrenzeKiB = 100 * 1024;
    for (const auto& f : faelle) {
        const auto start = std::chrono::steady_clock::now();
        const auto r = Pruefen(f.Basis);
        const auto dauer = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.Status, 1) << f.Basis;
        EXPECT_EQ(r.Fehler, f.Fehler) << f.Basis;
        // The limit plus the program's start and end, not many seconds more.
        EXPECT_LT(dauer, Zeitlimit + std::chrono::seconds(3)) << f.Basis;
        struct rusage verbrauch {};
        ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &verbrauch), 0);
        EXPECT_LT(verbrauch.ru_maxrss, SpeicherGrenzeKiB) << f.Basis; // the largest child so far
    }
}

TEST_F(CheckUpdateBefehl, UrlIsRequired) {
    EXPECT_EQ(fixture::CliAufruf("check-update", Ordner).Status, 2);
    EXPECT_EQ(fixture::CliAufruf("check-update --url x --timeout 0", Ordner).Status, 2);
}

} // namespace
} // namespace brisomat
