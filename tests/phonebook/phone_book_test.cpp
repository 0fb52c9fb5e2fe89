// The phone book's file: records of five lines, the "*" record, text that is not whole
// records, the round trip; lookups by display text and by place; the read-only rule for a
// file that cannot be read, is not whole records or is too large; no write without a change.
#include "data/files.hpp"
#include "phonebook/phone_book.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace brisomat {
namespace {

namespace fs = std::filesystem;

} // namespace

// GoogleTest finds this printer by argument-dependent lookup, which does not look into the unnamed
// namespace; that is why it stands between the two unnamed blocks. Without it, a failed comparison
// would not show the four fields as text.
void PrintTo(const TPerson& p, std::ostream* aus) {
    *aus << '{' << p.Vorname << '|' << p.Nachname << '|' << p.TelPrivatVorwahl << '|'
         << p.TelPrivatDurchwahl << '}';
}

namespace {

const TPerson Hans{"Hans", "Meier", "0561", "12345"};

TEST(AdressbuchDatei, RecordsReadAndWritten) {
    struct Fall {
        const char* Name;
        // Datei is what is read and Geschrieben what the same persons give when written. The two
        // differ where reading is lenient: in the second case the lone "\r" after Abel's line ends
        // an empty line, so Eva gets no Vorwahl and "030" becomes her Durchwahl, and writing ends
        // every line with CR LF.
        std::string Datei;
        std::vector<TPerson> Personen;
        std::string Geschrieben;
    } faelle[] = {
        {"empty file", "", {}, ""},
        {"two records, any line end, no end after the last",
         "Hans\r\nMeier\r\n0561\r\n12345\r\n#\r\nEva\nAbel\r\n\r030\n#",
         {Hans, {"Eva", "Abel", "", "030"}},
         "Hans\r\nMeier\r\n0561\r\n12345\r\n#\r\nEva\r\nAbel\r\n\r\n030\r\n#\r\n"},
        {"a \"*\" record is an empty entry that keeps its place",
         "*\r\nrest\r\nrest\r\nrest\r\n#\r\nHans\r\nMeier\r\n0561\r\n12345\r\n#\r\n",
         {{}, Hans},
         "\r\n\r\n\r\n\r\n#\r\nHans\r\nMeier\r\n0561\r\n12345\r\n#\r\n"},
        {"a zero byte is text, not the end of the file",
         std::string("A\0B\nC\n\n\n#\n", 10),
         {{std::string("A\0B", 3), "C", "", ""}},
         std::string("A\0B\r\nC\r\n\r\n\r\n#\r\n", 15)},
    };
    for (const auto& f : faelle) {
        // An empty file must give an empty list and not std::nullopt, because an optional without
        // a value never equals a vector. The explicit lengths 10 and 15 in the last case keep the
        // std::string from ending at the zero byte.
        EXPECT_EQ(PersonenAusText(f.Datei), f.Personen) << f.Name;
        EXPECT_EQ(PersonenText(f.Personen), f.Geschrieben) << f.Name;
    }
}

// One bad record refuses the whole text: the intact first record of Hans is not returned on its
// own. In the first case Eva's record has only four lines, so the place where its "#" belongs
// holds "Otto".
TEST(AdressbuchDatei, TextThatIsNotWholeRecordsIsRefused) {
    const char* faelle[] = {
        // The second record lost a line: every later record is shifted by one.
        "Hans\r\nMeier\r\n0561\r\n123\r\n#\r\nEva\r\nAbel\r\n0761\r\n#\r\n"
        "Otto\r\nBerg\r\n030\r\n999\r\n#\r\nJana\r\nKurz\r\n040\r\n555\r\n#\r\n",
        "Hans\r\nMeier\r\n0561\r\n12345\r\n#\r\nEva\r\nAbel", // a last record cut short
        "Hans\r\nMeier\r\n0561\r\n12345\r\nx\r\n",             // five lines, no "#"
        "Hans\r\nMeier\r\n0561\r\n12345\r\n#\r\n\r\n",         // a blank line after
        "eine einzige Zeile",
    };
    for (const char* text : faelle)
        EXPECT_EQ(PersonenAusText(text), std::nullopt) << text;
}

TEST(AdressbuchSuche, ByDisplayText) {
    // The folder does not exist, so the book starts empty but still takes entries. The test works
    // in memory only and never saves.
    const std::string pfad = "/nonexistent-folder/Kalvino.dat";
    TAdressbuch buch(pfad);
    // Index -1 appends, so these five get the places 0 to 4 in this order.
    for (const TPerson& p :
         {Hans, TPerson{"Hans", "Meier", "030", "1"}, TPerson{"ohne", "", "040", ""},
          TPerson{"Ann", "B, C", "", ""}, TPerson{"Ann, Eva", "B", "069", ""}})
        buch.SetPerson(-1, p);
    struct Fall {
        std::string Text;
        // 5 is the number of entries and means "not found"; 0 to 4 are places in the book. The
        // text is split at its first comma: "B, C, Ann" asks for last name "B" and first name "C,
        // Ann", which no entry has, while "B, Ann, Eva" gives "B" and "Ann, Eva", the entry at 4.
        int Index;
    } faelle[] = {
        {"Meier, Hans", 0}, // two alike: the first
        {"-ohne", 2},       // no ",": empty last name, first name from the 2nd character
        {"B, C, Ann", 5},   // a last name with "," cannot be found
        {"B, Ann, Eva", 4}, // a first name with "," can
        {"Meier,Hans", 5},  // the blank after the comma is assumed
        {"Schulz, Hans", 5},
    };
    for (const auto& f : faelle) {
        // Filled with "x" so that a search that leaves the person untouched is noticed. After a
        // miss the person must equal GetPerson(5), the empty entry that a place outside the book
        // gives.
        TPerson p{"x", "x", "x", "x"};
        EXPECT_EQ(buch.FindPerson(f.Text, p), f.Index) << f.Text;
        EXPECT_EQ(p, buch.GetPerson(f.Index)) << f.Text;
    }
    // This entry goes to place 5 and the count becomes 6, so the result 6 below again means "not
    // found": 99 characters are compared with the 100 stored ones.
    buch.SetPerson(-1, {std::string(100, 'V'), "Lang", "", ""});
    TPerson p;
    EXPECT_EQ(buch.FindPerson("Lang, " + std::string(100, 'V'), p), 6); // first name cut at 99
}

// Gives each test a fresh folder on disk. The process id in its name keeps test processes that run
// at the same time apart; within one process the tests run one after another and TearDown clears
// the folder between them.
class AdressbuchAufPlatte : public ::testing::Test {
protected:
    void SetUp() override {
        Ordner = fs::temp_directory_path() / ("brisomat-buch-" + std::to_string(::getpid()));
        fs::create_directories(Ordner);
        Pfad = (Ordner / "Kalvino.dat").string();
    }
    // Runs after a failed ASSERT too. Removing the contents needs write and search rights on the
    // folder, so these are restored first; a file without any rights can then be deleted as well.
    void TearDown() override {
        fs::permissions(Ordner, fs::perms::owner_all);
        fs::remove_all(Ordner);
    }
    fs::path Ordner;
    std::string Pfad;
};

TEST_F(AdressbuchAufPlatte, EditsByPlaceAndSavedAtomically) {
    ASSERT_TRUE(DateiErsetzen(Pfad, "A\r\nEins\r\n\r\n\r\n#\r\nB\r\nZwei\r\n\r\n\r\n#\r\n"
                                    "C\r\nDrei\r\n\r\n\r\n#\r\n"));
    TAdressbuch buch(Pfad);
    ASSERT_EQ(buch.Count(), 3);
    EXPECT_FALSE(buch.Schreibgeschuetzt());
    EXPECT_FALSE(buch.Geaendert());
    buch.DeletePersonAt(1); // the middle one; the others keep their order
    // After the deletion "C Drei" has moved up to place 1, and this replaces it. The book now
    // holds "A Eins" and Hans.
    buch.SetPerson(1, Hans);
    // None of these places exists in a book of two, and all three calls must leave it as it is.
    // Place 2 is the first one past the end: setting it must not append.
    for (int index : {-5, 2, 3}) {
        // The negative case uses 7 here because a negative index has a meaning of its own in
        // SetPerson: -1 appends.
        buch.SetPerson(index == -5 ? 7 : index, {"nie", "da", "", ""});
        buch.DeletePersonAt(index);
        EXPECT_EQ(buch.GetPerson(index), TPerson{}) << index;
    }
    // A display text that matches no entry deletes nothing.
    buch.DeletePerson("Niemand, Nie");
    ASSERT_EQ(buch.Count(), 2);
    EXPECT_EQ(buch.GetPerson(0).Nachname, "Eins");
    EXPECT_EQ(buch.GetPerson(1), Hans);
    EXPECT_TRUE(buch.Geaendert());
    ASSERT_TRUE(buch.Speichern());
    // A successful save clears the mark for changes; FailedWriteIsReported shows that a failed one
    // keeps it.
    EXPECT_FALSE(buch.Geaendert());
    EXPECT_EQ(DateiLesen(Pfad),
              "A\r\nEins\r\n\r\n\r\n#\r\nHans\r\nMeier\r\n0561\r\n12345\r\n#\r\n");
    buch.DeletePerson("Meier, Hans");
    buch.DeletePerson("Eins, A");
    ASSERT_TRUE(buch.Speichern());
    EXPECT_EQ(DateiLesen(Pfad), ""); // an empty book is an empty file
}

TEST_F(AdressbuchAufPlatte, MissingFileStartsEmptyAndIsCreatedOnSave) {
    TAdressbuch buch(Pfad);
    EXPECT_EQ(buch.Count(), 0);
    EXPECT_FALSE(buch.Schreibgeschuetzt());
    // Opening a book must not create the file; only saving does.
    EXPECT_FALSE(fs::exists(Pfad));
    buch.SetPerson(-1, Hans);
    EXPECT_EQ(buch.Count(), 1);
    ASSERT_TRUE(buch.Speichern());
    // A second book on the same path reads from disk, so this checks the written file and not the
    // memory of the first book.
    EXPECT_EQ(TAdressbuch(Pfad).GetPerson(0), Hans);
}

TEST_F(AdressbuchAufPlatte, UnreadableFileIsNeverOverwritten) {
    // Root passes over the permission bits, so the file would be readable and the rule could not
    // be tested.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string inhalt = "Hans\r\nMeier\r\n0561\r\n12345\r\n#\r\n";
    ASSERT_TRUE(DateiErsetzen(Pfad, inhalt));
    fs::permissions(Pfad, fs::perms::none);
    TAdressbuch buch(Pfad);
    EXPECT_TRUE(buch.Schreibgeschuetzt());
    EXPECT_EQ(buch.Count(), 0);
    buch.SetPerson(-1, {"Neu", "Neu", "", ""});
    EXPECT_EQ(buch.Count(), 0);
    // The edit above was refused, so there is no change to write, and saving without a change
    // counts as success.
    EXPECT_TRUE(buch.Speichern());
    // The test itself needs the right to read in order to compare the contents.
    fs::permissions(Pfad, fs::perms::owner_read);
    EXPECT_EQ(DateiLesen(Pfad), inhalt);
}

// Nothing changed, nothing written: not even the line ends are made CR LF.
TEST_F(AdressbuchAufPlatte, UnchangedBookIsNotRewritten) {
    const std::string inhalt = "Hans\nMeier\n0561\n12345\n#\n";
    ASSERT_TRUE(DateiErsetzen(Pfad, inhalt));
    TAdressbuch buch(Pfad);
    ASSERT_EQ(buch.Count(), 1);
    EXPECT_TRUE(buch.Speichern());
    EXPECT_EQ(DateiLesen(Pfad), inhalt);
}

TEST_F(AdressbuchAufPlatte, MalformedOrHugeFileIsReadOnly) {
    const std::string kaputt = "Hans\r\nMeier\r\n0561\r\n123\r\n#\r\nEva\r\nAbel\r\n0761\r\n#\r\n"
                               "Otto\r\nBerg\r\n030\r\n999\r\n#\r\n";
    // Whole records followed by blank lines, one byte beyond the limit.
    std::string gross = "Hans\r\nMeier\r\n0561\r\n12345\r\n#\r\n";
    // Pads with line feeds to exactly one byte more than the limit. Blank lines after the last
    // record would also be refused as incomplete records, so the expected reason shows that the
    // size is what gets reported.
    gross.resize(AdressbuchHoechstGroesse + 1, '\n');
    const struct {
        std::string Inhalt;
        // The reasons are Latin-1 bytes. The second literal is split after \xDF because a hex
        // escape takes in every hex digit that follows, and the "e" of "er" is one.
        const char* Grund;
    } faelle[] = {
        {kaputt, "besteht nicht aus ganzen Eintr\xE4gen"},
        {gross, "ist gr\xF6\xDF" "er als 16 MiB"},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(DateiErsetzen(Pfad, f.Inhalt));
        TAdressbuch buch(Pfad);
        EXPECT_TRUE(buch.Schreibgeschuetzt());
        EXPECT_EQ(buch.Schreibschutz(), f.Grund);
        EXPECT_EQ(buch.Count(), 0);
        buch.SetPerson(-1, Hans);
        EXPECT_EQ(buch.Count(), 0);
        EXPECT_TRUE(buch.Speichern());
        EXPECT_EQ(DateiLesen(Pfad), f.Inhalt);
    }
}

// A directory stands where the file should be. It must not be taken for a missing file, which
// would give an empty book that can be written. The folder inside it proves that nothing was
// removed.
TEST_F(AdressbuchAufPlatte, SomethingElseUnderTheNameIsNeverReplaced) {
    fs::create_directories(Ordner / "Kalvino.dat" / "inhalt");
    TAdressbuch buch(Pfad);
    EXPECT_TRUE(buch.Schreibgeschuetzt());
    buch.SetPerson(-1, Hans);
    EXPECT_EQ(buch.Count(), 0);
    EXPECT_TRUE(buch.Speichern());
    EXPECT_TRUE(fs::is_directory(Ordner / "Kalvino.dat" / "inhalt"));
}

// A missing folder looks like a missing file, so the book is writable and only saving fails. The
// change stays marked, so a later save can try again.
TEST(AdressbuchSchreiben, FailedWriteIsReported) {
    TAdressbuch buch("/nonexistent-folder/Kalvino.dat");
    EXPECT_FALSE(buch.Schreibgeschuetzt());
    buch.SetPerson(-1, Hans);
    EXPECT_FALSE(buch.Speichern());
    EXPECT_TRUE(buch.Geaendert());
}

TEST(AdressbuchReihenfolge, ByDisplayTextWithoutCaseTiesInBookOrder) {
    TAdressbuch buch("/nonexistent-folder/Kalvino.dat");
    for (const TPerson& p : {TPerson{"Hans", "meier", "1", ""}, TPerson{"Eva", "Zorn", "", ""},
                             TPerson{"Hans", "Meier", "2", ""}, TPerson{"", "Abel", "", ""},
                             TPerson{"Hans", "meier", "3", ""}})
        buch.SetPerson(-1, p);
    // The result holds places in the book, not persons. The entries 0, 2 and 4 all read "meier,
    // hans" once case is ignored and therefore keep their book order between "Abel, " at 3 and
    // "Zorn, Eva" at 1.
    EXPECT_EQ(buch.AnzeigeReihenfolge(), (std::vector<int>{3, 0, 2, 4, 1}));
}

// An empty message means the person can be stored. CR and LF are each refused alone, since the
// reader ends a line at either of them and the record would gain a line. Only a first name of
// exactly one "*" is refused; "**" is ordinary text.
TEST(Visitenkarte, FieldsTheFileCannotHoldAreRefused) {
    struct Fall {
        TPerson Person;
        const char* Meldung;
    } faelle[] = {
        {Hans, ""},
        {{"", "", "", ""}, ""},
        {{"**", "Stern", "", ""}, ""},
        {{"*", "Stern", "", ""},
         "Der Vorname \"*\" kann nicht gespeichert werden: ein einzelner Stern kennzeichnet im "
         "Telefonbuch einen leeren Eintrag."},
        {{"Ha\nns", "Meier", "", ""}, "Das Feld \"Vorname\" darf keinen Zeilenumbruch enthalten."},
        {{"Hans", "Mei\ner", "", ""}, "Das Feld \"Nachname\" darf keinen Zeilenumbruch enthalten."},
        {{"Hans", "Meier", "05\r61", ""}, "Das Feld \"Vorwahl\" darf keinen Zeilenumbruch enthalten."},
        {{"Hans", "Meier", "", "1\r2"}, "Das Feld \"Durchwahl\" darf keinen Zeilenumbruch enthalten."},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PersonPruefen(f.Person), f.Meldung) << AnzeigeText(f.Person);
    // The comma and blank stay even without a first name.
    EXPECT_EQ(AnzeigeText({"", "Meier", "", ""}), "Meier, ");
}

} // namespace
} // namespace brisomat
