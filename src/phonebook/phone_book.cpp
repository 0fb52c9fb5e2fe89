/*
 * Reads the phone book file into memory, changes it there and writes it back as a whole. Loading
 * runs from Zeilen through GanzeEintraege to PersonenAusText, and PersonenText is the way back,
 * with the same field order. A load that fails leaves a reason in SchreibschutzGrund; that text
 * being non-empty is itself the read-only flag, which SetPerson, DeletePersonAt and Speichern
 * check first. Changes set Aenderungen, and Speichern writes only when it is set.
 */
#include "phonebook/phone_book.hpp"

#include "data/files.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numeric>
#include <utility>

namespace brisomat {
namespace {

constexpr std::size_t ZeilenJeEintrag = 5;
constexpr const char* LeererEintrag = "*";
// A std::string, unlike its neighbours, because PersonenText puts its address in one list with the
// addresses of the person's fields.
const std::string EintragsendeText = "#";
constexpr const char* Zeilenende = "\r\n";
constexpr const char* NamensTrenner = ", ";
constexpr std::size_t VornameMax = 99;

constexpr const char* MeldungVornameStern =
    "Der Vorname \"*\" kann nicht gespeichert werden: ein einzelner Stern kennzeichnet im "
    "Telefonbuch einen leeren Eintrag.";

std::string MeldungZeilenumbruch(const char* feld) {
    return std::string("Das Feld \"") + feld + "\" darf keinen Zeilenumbruch enthalten.";
}
constexpr const char* GrundUnlesbar = "konnte nicht gelesen werden";
constexpr const char* GrundKeineEintraege = "besteht nicht aus ganzen Eintr\xE4gen";
// The literal is split because a hex escape takes in every hex digit after it: the "e" of "er"
// would become part of the number.
constexpr const char* GrundZuGross = "ist gr\xF6\xDF" "er als 16 MiB";

// CR LF, CR or LF end a line; unlike the data streams, a zero byte is kept as text.
std::vector<std::string> Zeilen(const std::string& text) {
    // A last line without an ending still counts, while an ending at the very end adds no empty
    // line: "a\r\nb" and "a\r\nb\r\n" both give "a" and "b".
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t i = text.find_first_of("\r\n", start);
        if (i == std::string::npos)
            i = text.size();
        zeilen.push_back(text.substr(start, i - start));
        // CR LF is stepped over as one ending; taken singly, the LF would yield an extra empty
        // line and break the count of five.
        if (i < text.size())
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    return zeilen;
}

// Whole records: five lines each, the fifth one "#".
bool GanzeEintraege(const std::vector<std::string>& zeilen) {
    // An empty file has 0 lines, which passes as zero whole records and so loads as a writable
    // empty book.
    if (zeilen.size() % ZeilenJeEintrag != 0)
        return false;
    for (std::size_t i = ZeilenJeEintrag - 1; i < zeilen.size(); i += ZeilenJeEintrag)
        if (zeilen[i] != EintragsendeText)
            return false;
    return true;
}
bool HatZeilenumbruch(const std::string& feld) {
    return feld.find_first_of("\r\n") != std::string::npos;
}

// Something, file or not, stands under that name.
bool Vorhanden(const std::string& pfad) {
    std::error_code fehler;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and is not mistaken for a missing book.
    return std::filesystem::exists(std::filesystem::symlink_status(pfad, fehler)) && !fehler;
}

bool VorOhneGross(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts are needed where char is signed: a byte such as 0xE4 would be negative there,
        // and std::tolower is undefined for such values.
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string AnzeigeText(const TPerson& person) {
    return person.Nachname + NamensTrenner + person.Vorname;
}

// Has to be called before SetPerson, which stores whatever it is given. A line break in a field
// would turn the record's five lines into six, and the next load would then refuse the whole file.
// The first offending field, in the order below, is the one reported.
std::string PersonPruefen(const TPerson& person) {
    // Named as the business card labels them.
    const std::pair<const char*, const std::string*> felder[] = {
        {"Vorname", &person.Vorname},
        {"Nachname", &person.Nachname},
        {"Vorwahl", &person.TelPrivatVorwahl},
        {"Durchwahl", &person.TelPrivatDurchwahl}};
    for (const auto& [name, feld] : felder)
        if (HatZeilenumbruch(*feld))
            return MeldungZeilenumbruch(name);
    if (person.Vorname == LeererEintrag)
        return MeldungVornameStern;
    return {};
}

std::optional<std::vector<TPerson>> PersonenAusText(const std::string& text) {
    const std::vector<std::string> zeilen = Zeilen(text);
    if (!GanzeEintraege(zeilen))
        return std::nullopt;
    std::vector<TPerson> personen;
    for (std::size_t i = 0; i < zeilen.size(); i += ZeilenJeEintrag) {
        // The other lines of such a record are dropped, and the entry keeps its place as an empty
        // person. PersonenText later writes it as four empty lines and "#", not as "*".
        if (zeilen[i] == LeererEintrag) {
            personen.emplace_back();
            continue;
        }
        personen.push_back({zeilen[i], zeilen[i + 1], zeilen[i + 2], zeilen[i + 3]});
    }
    return personen;
}

std::string PersonenText(const std::vector<TPerson>& personen) {
    std::string text;
    for (const TPerson& p : personen)
        for (const std::string* zeile : {&p.Vorname, &p.Nachname, &p.TelPrivatVorwahl,
                                         &p.TelPrivatDurchwahl, &EintragsendeText})
            text += *zeile + Zeilenende;
    return text;
}

TAdressbuch::TAdressbuch(std::string dateiname) : Datei(std::move(dateiname)) {
    if (!Vorhanden(Datei))
        return;
    // The size is checked before reading, so an oversized file is not pulled into memory. If the
    // size cannot be found, the decision is left to DateiLesen below.
    std::error_code fehler;
    const std::uintmax_t groesse = std::filesystem::file_size(Datei, fehler);
    if (!fehler && groesse > AdressbuchHoechstGroesse) {
        SchreibschutzGrund = GrundZuGross;
        return;
    }
    const std::optional<std::string> text = DateiLesen(Datei);
    if (!text) {
        SchreibschutzGrund = GrundUnlesbar;
        return;
    }
    if (auto personen = PersonenAusText(*text)) {
        Personen = std::move(*personen);
        return;
    }
    SchreibschutzGrund = GrundKeineEintraege;
}

TPerson TAdressbuch::GetPerson(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return Personen[static_cast<std::size_t>(index)];
}

void TAdressbuch::SetPerson(int index, const TPerson& person) {
    if (Schreibgeschuetzt() || index >= Count())
        return;
    if (index < 0)
        Personen.push_back(person);
    else
        Personen[static_cast<std::size_t>(index)] = person;
    Aenderungen = true;
}

int TAdressbuch::FindPerson(const std::string& anzeige, TPerson& person) const {
    const std::size_t komma = anzeige.find(',');
    const std::string nachname = komma == std::string::npos ? "" : anzeige.substr(0, komma);
    // Skips the comma and the one character after it, whatever that is: in "Meier, Hans" the comma
    // is at 5 and the first name starts at 7.
    const std::size_t vornameAb = komma == std::string::npos ? 1 : komma + 2;
    // The length test matters because substr throws for a start beyond the end: "Meier," has 6
    // characters, but the first name would start at 7.
    const std::string vorname =
        vornameAb < anzeige.size() ? anzeige.substr(vornameAb, VornameMax) : "";
    for (int i = 0; i < Count(); ++i) {
        const TPerson& p = Personen[static_cast<std::size_t>(i)];
        if (p.Nachname == nachname && p.Vorname == vorname) {
            person = p;
            return i;
        }
    }
    person = {};
    return Count();
}

void TAdressbuch::DeletePerson(const std::string& anzeige) {
    TPerson gefunden;
    // When nothing matches, FindPerson returns Count(), which DeletePersonAt rejects as outside
    // the book.
    DeletePersonAt(FindPerson(anzeige, gefunden));
}

void TAdressbuch::DeletePersonAt(int index) {
    if (Schreibgeschuetzt() || index < 0 || index >= Count())
        return;
    Personen.erase(Personen.begin() + index);
    Aenderungen = true;
}

std::vector<int> TAdressbuch::AnzeigeReihenfolge() const {
    std::vector<int> reihenfolge(Personen.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    // Sorts indexes, not persons, so the book and the order in its file stay as they are.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [this](int a, int b) {
        return VorOhneGross(AnzeigeText(Personen[static_cast<std::size_t>(a)]),
                            AnzeigeText(Personen[static_cast<std::size_t>(b)]));
    });
    return reihenfolge;
}

bool TAdressbuch::Speichern() {
    if (Schreibgeschuetzt() || !Aenderungen)
        return true;
    if (!DateiErsetzen(Datei, PersonenText(Personen)))
        return false;
    // Cleared only after a successful write, so a later call tries again after a failure.
    Aenderungen = false;
    return true;
}

} // namespace brisomat
