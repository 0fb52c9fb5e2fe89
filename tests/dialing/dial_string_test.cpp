// The dial string: the outside-line prefix, the network prefix ("01033" left out), the
// area code and the number with blanks removed; refusals of anything but dial characters
// and of numbers longer than the way takes; the tel: link and the network-prefix lines.
#include "dialing/dial_string.hpp"

#include <gtest/gtest.h>

namespace brisomat {
namespace {

TEST(Waehlstring, JoinsThePartsWithoutBlanks) {
    struct Fall {
        TWaehlangaben Angaben;
        TWaehlweg Weg;
        const char* Erwartet;
    };
    const Fall faelle[] = {
        {{"0", "01013", "030", "123 45 67"}, TWaehlweg::Wahlhilfe, "0010130301234567"},
        {{"0", " 01013 ", " 0 30", "1234567 "}, TWaehlweg::Leitung, "0010130301234567"},
        {{"", "01013", "030", "1234567"}, TWaehlweg::Wahlhilfe, "010130301234567"},
        // The incumbent's own prefix is not dialled, with or without the outside line.
        {{"", "01033", "030", "1234567"}, TWaehlweg::Wahlhilfe, "0301234567"},
        {{"0", "01033", "030", "1234567"}, TWaehlweg::Leitung, "00301234567"},
        {{"", "", "030", "1234567"}, TWaehlweg::Leitung, "0301234567"},
        // A foreign call: the country code stands in the area-code field.
        {{"", "01013", "0043", "1 5551234"}, TWaehlweg::Wahlhilfe, "01013004315551234"},
        // A PBX outside line with a pause, on the modem line.
        {{"0,", "01013", "030", "1234567"}, TWaehlweg::Leitung, "0,010130301234567"},
        {{"", "", "+49 30", "*31#"}, TWaehlweg::Wahlhilfe, "+4930*31#"},
        // Exactly at each way's limit.
        {{"", "", "030", std::string(27, '1')},
         TWaehlweg::Leitung,
         "030111111111111111111111111111"},
    };
    for (const Fall& f : faelle) {
        const TWaehlstring w = WaehlstringBilden(f.Angaben, f.Weg);
        EXPECT_EQ(w.Text, f.Erwartet) << f.Angaben.Durchwahl;
        EXPECT_EQ(w.Fehler, "") << f.Angaben.Durchwahl;
    }
    EXPECT_EQ(
        WaehlstringBilden({"", "", "0", std::string(254, '1')}, TWaehlweg::Wahlhilfe).Text.size(),
        255u);
}

TEST(Waehlstring, RefusesWhatMustNotBeDialled) {
    struct Fall {
        TWaehlangaben Angaben;
        TWaehlweg Weg;
        const char* Fehlerteil;
    };
    const Fall faelle[] = {
        // A ";" or letters in the outside-line setting would end up in the modem's command.
        {{"0;H", "", "030", "1234567"}, TWaehlweg::Leitung, "das Zeichen \";\""},
        {{"", "", "030", "12a4567"}, TWaehlweg::Wahlhilfe, "das Zeichen \"a\""},
        {{"", "", "030", "123-4567"}, TWaehlweg::Leitung, "das Zeichen \"-\""},
        {{"", "", "030", "1234/567"}, TWaehlweg::Wahlhilfe, "das Zeichen \"/\""},
        {{"", "", "030", "\t1234567"}, TWaehlweg::Leitung, "das Zeichen \"\t\""},
        // "+" only leads; the pause only on the modem line.
        {{"0", "", "+4930", "1234567"}, TWaehlweg::Wahlhilfe, "das Zeichen \"+\""},
        {{"0,", "", "030", "1234567"}, TWaehlweg::Wahlhilfe, "das Zeichen \",\""},
        // One over each way's limit: never dial a cut number.
        {{"", "", "030", std::string(28, '1')}, TWaehlweg::Leitung, "l\xE4nger als 30 Zeichen"},
        {{"", "", "0", std::string(255, '1')}, TWaehlweg::Wahlhilfe, "l\xE4nger als 255 Zeichen"},
        {{" ", "01033", " ", " "}, TWaehlweg::Leitung, "keine Nummer"},
    };
    for (const Fall& f : faelle) {
        const TWaehlstring w = WaehlstringBilden(f.Angaben, f.Weg);
        EXPECT_EQ(w.Text, "") << f.Fehlerteil;
        EXPECT_NE(w.Fehler.find(f.Fehlerteil), std::string::npos) << w.Fehler;
    }
    EXPECT_NE(WaehlstringBilden({"", "", "030", "1a"}, TWaehlweg::Leitung).Fehler.find("Komma"),
              std::string::npos);
}

TEST(Waehlstring, TelLinkEscapesTheHash) {
    EXPECT_EQ(TelLink("0301234567"), "tel:0301234567");
    EXPECT_EQ(TelLink("+49*31#0#"), "tel:+49*31%230%23");
}

TEST(Netzvorwahlliste, PadsThePrefixToNineAndAppendsTheName) {
    struct Fall {
        const char* Takt;
        const char* Zeile;
    };
    const Fall faelle[] = {
        {"01013 - 60/60", "01013    -   Alpha"},
        {"01033", "01033    -   Alpha"}, // increments not shown: the prefix alone
        {"0190023    180/180", "0190023  -   Alpha"},
        {"01012345 - 1/1", "01012345-   Alpha"},
        {"010123456 - 1/1", "010123456-   Alpha"},
        {"", "         -   Alpha"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(NetzvorwahlZeile({"Alpha", f.Takt, "0.100"}), f.Zeile) << f.Takt;
}

} // namespace
} // namespace brisomat
