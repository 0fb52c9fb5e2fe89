// The update file's verdict and the texts of the program information.
#include "data/version.hpp"
#include "update/program_info.hpp"
#include "update/update_check.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

// Any difference in either line means an update. CR LF, a lone LF and a lone CR each end one line,
// so "1.00.20d\r\n\r\n" has an empty second line and is refused. Lines after the second are
// ignored.
TEST(UpdateVergleichen, ExactComparisonOfVersionAndDataDate) {
    const struct {
        std::string Datei;
        TUpdateBefund Befund;
    } faelle[] = {
        {"1.00.20d\r\n20261201\r\n", TUpdateBefund::Aktuell},
        {"1.00.20d\n20261201", TUpdateBefund::Aktuell},
        {"1.00.20d\r20261201\rmehr\r\n", TUpdateBefund::Aktuell},
        {"1.00.20d\r\n20261201\r\nirgendwas\r\n", TUpdateBefund::Aktuell},
        {"1.00.21\r\n20261201\r\n", TUpdateBefund::Update},
        {"1.00.20d \r\n20261201\r\n", TUpdateBefund::Update}, // a trailing blank differs
        {"1.00.20D\r\n20261201\r\n", TUpdateBefund::Update},  // so does the case
        {"1.00.19\r\n20261201\r\n", TUpdateBefund::Update},   // and an older version
        {"1.00.20d\r\n20270101\r\n", TUpdateBefund::Update},
        {"", TUpdateBefund::Nichts},
        {"1.00.20d", TUpdateBefund::KeineUpdateDatei}, // one line only
        {"1.00.20d\r\n", TUpdateBefund::KeineUpdateDatei},
        {"\r\n20261201\r\n", TUpdateBefund::KeineUpdateDatei},
        {"1.00.20d\r\n2026121\r\n", TUpdateBefund::KeineUpdateDatei},
        {"1.00.20d\r\n2026-12-01\r\n", TUpdateBefund::KeineUpdateDatei},
        {"1.00.20d\r\n\r\n", TUpdateBefund::KeineUpdateDatei},
        {"<html><body>Not Found</body></html>", TUpdateBefund::KeineUpdateDatei},
        {"1.00.20d\n\n20261201\n", TUpdateBefund::KeineUpdateDatei}, // LF LF is two ends
    };
    // The loaded data date is fixed at 20261201, so the rows do not depend on sample data.
    for (const auto& f : faelle)
        EXPECT_EQ(UpdateVergleichen(f.Datei, ProgrammVersion, "20261201"), f.Befund)
            << "'" << f.Datei << "'";
}

// The version is equal here, so the verdict comes from the date alone: the empty loaded date
// cannot match eight digits.
TEST(UpdateVergleichen, WithoutLoadedDataEveryDateIsNew) {
    EXPECT_EQ(UpdateVergleichen("1.00.20d\r\n20261201\r\n", ProgrammVersion, ""),
              TUpdateBefund::Update);
}

// Slashes at the end of the base are dropped before the path is added, so both none and two lead
// to a single one.
TEST(UpdateAdresse, PathFollowsTheBaseWithOneSlash) {
    EXPECT_EQ(UpdateAdresse("http://127.0.0.1:8080"), "http://127.0.0.1:8080/brisom/update.dat");
    EXPECT_EQ(UpdateAdresse("https://example.org//"), "https://example.org/brisom/update.dat");
}

// Eight characters are not enough, all must be digits: 20060415 is turned round to 15.04.2006,
// while 2006-4-1 and 2006041x come back unchanged. Only the empty date gets words of its own.
TEST(DatenstandText, EightDigitsAsDateElseAsItStands) {
    const std::pair<const char*, const char*> faelle[] = {
        {"20060415", "15.04.2006"}, {"", "Keine Tarifdaten"}, {"2006041", "2006041"},
        {"200604150", "200604150"}, {"2006-4-1", "2006-4-1"}, {"2006041x", "2006041x"},
    };
    for (const auto& [stand, text] : faelle)
        EXPECT_EQ(DatenstandText(stand), text) << stand;
    EXPECT_EQ(VersionText(), "Version 1.00.20d Beta");
}

} // namespace
} // namespace brisomat
