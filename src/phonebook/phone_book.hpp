// The personal phone book "Kalvino.dat": names and private numbers, kept in memory for the
// whole run and written back by atomic replacement.
//
// File format: plain Windows-1252 text, lines ended by CR LF (reading also takes CR or LF
// alone), records of five lines: first name, last name, area code, local number, "#".
// A record whose first line is exactly "*" is an empty entry. No header, no count; an empty
// book is an empty file. A file that is not whole records (a line count that is no multiple
// of five, a fifth line other than "#") was not written by us or lost lines: it is never
// replaced, so that no name in it is lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisomat {

inline constexpr const char* AdressbuchDatei = "Kalvino.dat";

struct TPerson {
    std::string Vorname;
    std::string Nachname;
    std::string TelPrivatVorwahl;
    std::string TelPrivatDurchwahl;
    bool operator==(const TPerson&) const = default;
};

// "Nachname, Vorname", as the lists show an entry.
std::string AnzeigeText(const TPerson& person);

// Why the file could not hold the person (a line break in a field, a first name "*"),
// as the business card tells the user; empty when it can.
std::string PersonPruefen(const TPerson& person);

// A phone book beyond this size is no phone book of ours; it is not read.
inline constexpr std::uintmax_t AdressbuchHoechstGroesse = 16 * 1024 * 1024;

// The records of a file's text; nothing when the text is not whole records.
std::optional<std::vector<TPerson>> PersonenAusText(const std::string& text);
std::string PersonenText(const std::vector<TPerson>& personen);

class TAdressbuch {
public:
    // Loads the file. A missing file gives an empty book. A file that exists but cannot be
    // read, is too large or is not whole records gives an empty book that is read-only for
    // this run, so that it is never overwritten.
    explicit TAdressbuch(std::string dateiname);

    int Count() const { return static_cast<int>(Personen.size()); }
    // A copy of entry i; an empty person for an index outside the book.
    TPerson GetPerson(int index) const;
    // A negative index appends; 0 .. Count() − 1 overwrites; any other index, or a
    // read-only book, changes nothing.
    void SetPerson(int index, const TPerson& person);
    // The first entry with that display text: "Nachname, Vorname" split at the first ","
    // (no "," gives an empty last name and the text from its second character on as
    // first name; the first name is at most 99 characters). Count() and an empty person
    // when none matches.
    int FindPerson(const std::string& anzeige, TPerson& person) const;
    // Removes the first entry with that display text; nothing when none has it.
    void DeletePerson(const std::string& anzeige);
    // Removes entry i; nothing for an index outside the book or a read-only book.
    void DeletePersonAt(int index);

    // The entries' indexes in the order the lists show them: by display text, letters
    // compared without case, entries of equal text in book order.
    std::vector<int> AnzeigeReihenfolge() const;

    // Replaces the file with all entries when they changed in this run. A read-only or
    // unchanged book writes nothing and counts as saved; false when the file could not be
    // written (the old file then stays).
    bool Speichern();

    bool Schreibgeschuetzt() const { return !SchreibschutzGrund.empty(); }
    // Why the book is read-only, as a sentence's end after the file's name ("konnte nicht
    // gelesen werden"); empty when it is not.
    const std::string& Schreibschutz() const { return SchreibschutzGrund; }
    bool Geaendert() const { return Aenderungen; }
    const std::string& Dateiname() const { return Datei; }

private:
    std::vector<TPerson> Personen;
    std::string Datei;
    std::string SchreibschutzGrund;
    bool Aenderungen = false;
};

} // namespace brisomat
