// The provider records, the two provider lists, the country table and the calculation
// record that the whole program computes with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brisomat {

// A text field of fixed capacity N, stored in the record itself so that copying a record
// copies bytes and allocates nothing: a longer text is cut to its first N bytes when stored.
template <std::size_t N> class TKurzText {
    static_assert(N <= UINT8_MAX, "the length is kept in one byte");

public:
    TKurzText() = default;
    TKurzText(const std::string& text) { Setzen(text); }
    TKurzText(const char* text) { Setzen(text); }
    TKurzText& operator=(const std::string& text) {
        Setzen(text);
        return *this;
    }
    TKurzText& operator=(const char* text) {
        Setzen(text);
        return *this;
    }
    operator std::string() const { return str(); }
    std::string str() const { return std::string(view()); }
    // Valid while this field is neither changed nor destroyed.
    std::string_view view() const { return {Zeichen.data(), Laenge}; }
    bool empty() const { return Laenge == 0; }
    std::size_t size() const { return Laenge; }
    bool operator==(const TKurzText& b) const { return view() == b.view(); }
    friend bool operator==(const TKurzText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const TKurzText& a, const char* b) {
        return a.view() == std::string_view(b);
    }
    friend std::string operator+(const TKurzText& a, const std::string& b) {
        return a.str().append(b);
    }
    friend std::string operator+(const std::string& a, const TKurzText& b) {
        return std::string(a).append(b.view());
    }
    friend std::string operator+(const TKurzText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const char* a, const TKurzText& b) {
        return std::string(a).append(b.view());
    }

private:
    void Setzen(std::string_view text) {
        Laenge = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), Laenge, Zeichen.data());
    }

    std::array<char, N> Zeichen{};
    std::uint8_t Laenge = 0;
};

// One tariff line: billing increments, fee, and band strings by day type.
struct TTarife {
    std::string Takt;
    std::string Entgelt;
    std::string Werktag;
    std::string Wochenende;
    std::string Sonntag;
    bool operator==(const TTarife&) const = default;
};

// The tariff lines and the country stream as numbers, made once after loading by the
// tariff calculation (tariff/compiled_tariff.hpp), which alone knows their layout.
struct TTarifwerte;
struct TLaenderwerte;

// A record's tariff lines, shared by its copies until one of them changes them: every
// non-const access first gives the record lines of its own when they are shared. So a
// reference got from a non-const accessor is invalidated by copying the record; read
// through a const record, which never copies the lines.
//
// The numbers compiled from the lines lie in the same shared block, so that a copy of the
// record counts one holder more, not two, and the numbers are never older than the texts:
// every non-const access drops them, and the costs read the texts until the lines are
// compiled again. So a reference got from a non-const accessor must not be written through
// once numbers are attached.
class TTarifliste {
public:
    using iterator = std::vector<TTarife>::iterator;
    using const_iterator = std::vector<TTarife>::const_iterator;

    TTarifliste() = default;
    TTarifliste(std::vector<TTarife> zeilen) { Ersetzen(std::move(zeilen)); }
    TTarifliste(std::initializer_list<TTarife> zeilen) : TTarifliste(std::vector(zeilen)) {}
    TTarifliste(const TTarifliste&) = default;
    TTarifliste& operator=(const TTarifliste&) = default;
    // What is moved from is left without lines, and without a pointer into the block.
    TTarifliste(TTarifliste&& b) noexcept;
    TTarifliste& operator=(TTarifliste&& b) noexcept;
    TTarifliste& operator=(std::vector<TTarife> zeilen) {
        Ersetzen(std::move(zeilen));
        return *this;
    }
    TTarifliste& operator=(std::initializer_list<TTarife> zeilen) {
        return *this = std::vector(zeilen);
    }

    // The count is kept beside the block, so asking for it reads nothing shared.
    std::size_t size() const { return Anzahl; }
    bool empty() const { return Anzahl == 0; }
    const TTarife& operator[](std::size_t i) const { return Block->Zeilen[i]; }
    TTarife& operator[](std::size_t i) { return Eigene()[i]; }
    const TTarife& at(std::size_t i) const { return Lesen().at(i); }
    TTarife& at(std::size_t i) { return Eigene().at(i); }
    const TTarife& front() const { return Lesen().front(); }
    const_iterator begin() const { return Lesen().begin(); }
    const_iterator end() const { return Lesen().end(); }
    iterator begin() { return Eigene().begin(); }
    iterator end() { return Eigene().end(); }
    void assign(std::size_t anzahl, const TTarife& zeile);
    void push_back(TTarife zeile);
    void resize(std::size_t anzahl, const TTarife& zeile = {});
    friend bool operator==(const TTarifliste& a, const TTarifliste& b) {
        return a.Lesen() == b.Lesen();
    }

    // The numbers compiled from these lines; null until they are compiled, and again once
    // the lines change.
    const TTarifwerte* Tarifwerte() const { return Werte; }
    // Attaches numbers compiled from these very lines; null detaches them. Lines shared with
    // other records are first made this record's own, so those keep theirs as they are;
    // lines held once, as after loading, are not copied.
    void TarifwerteSetzen(std::shared_ptr<const TTarifwerte> werte);

private:
    struct TBlock {
        std::vector<TTarife> Zeilen;
        std::shared_ptr<const TTarifwerte> Werte;
    };

    const std::vector<TTarife>& Lesen() const;
    std::vector<TTarife>& Eigene();
    TBlock& EigenerBlock();
    void Ersetzen(std::vector<TTarife> zeilen);

    std::shared_ptr<const TBlock> Block; // null while there are neither lines nor numbers
    std::size_t Anzahl = 0;
    // `Block->Werte` while this record uses them, else null: kept beside the block, so that
    // a cost reaches the numbers in one step from the record.
    const TTarifwerte* Werte = nullptr;
};

// What a record tells about its provider beyond what a loop over all providers reads:
// shown by the short information, the provider lists and the settings, read one provider
// at a time.
struct TAnbieterAngaben {
    TKurzText<100> Homepage;
    TKurzText<100> Zusatzangabe;
    std::string Besonderheiten;
    // fixed network
    TKurzText<20> Hotline;
    // internet
    TKurzText<50> Namenszusatz;
    TKurzText<20> Einwahlnummer;
    TKurzText<50> Benutzername;
    TKurzText<50> Kennwort;
    TKurzText<10> Grundgebuehr;
    std::int32_t Freistunden = 0;
};

// A record's `TAnbieterAngaben`, shared by its copies until one of them changes them. Reading
// never allocates: a holder that was never written reads one empty instance. `Aendern` first
// gives this holder an instance of its own when it is shared, so a reference it returned is
// invalidated by copying the record; read through `->` and `*`, which never copy.
class TAngabenTeil {
public:
    const TAnbieterAngaben& operator*() const;
    const TAnbieterAngaben* operator->() const { return &**this; }
    TAnbieterAngaben& Aendern();

private:
    std::shared_ptr<const TAnbieterAngaben> Angaben; // null until first written
};

// Tariff lines of a fixed-network provider, by Tarifindex.
inline constexpr int TarifzeilenFestnetz = 10;
inline constexpr int TarifindexOrt = 9;
inline constexpr int TarifindexInternet = 8;
inline constexpr int TarifindexFern = 2;

// One provider; a record holds either the fixed-network or the internet part (`Internet`).
// What a loop over all providers reads of each record (the flags, the number, the tariff
// lines and the prefix a cost looks at) lies in the record's first cache line, the
// AuslandTakt a foreign cost compares in the second. What is read one provider at a time
// lies in `Angaben`, which copies share, so that copying a record moves three cache lines.
struct alignas(64) TAnbieterDaten {
    bool Aktiv = false;
    bool Internet = false;
    bool Anmeldung = false;
    bool Regional = false;
    bool Zusatzmerker = false; // internet
    // fixed network
    bool CallByCall = false;
    bool PreSelection = false;
    bool Merker = false;
    std::int64_t Nummer = 0;
    TTarifliste Tarife;
    TKurzText<10> Netzvorwahl; // fixed network
    // Compiled with the lines (`Tarife.Tarifwerte()`); those numbers answer only while this
    // text is the one they were read from.
    std::string AuslandTakt;
    TKurzText<50> Name;
    TAngabenTeil Angaben;
};

// The Telekom's record in the data file and the name it is shown by, with its line type.
inline constexpr std::string_view TelekomImDatensatz = "Deutsche Telekom";
inline const std::string TelekomName = std::string(TelekomImDatensatz) + " (ISDN)";

// "Name" or "Name (Namenszusatz)", as lists of internet providers show them.
std::string AnzeigeName(const TAnbieterDaten& daten);

// A provider list: records in file order, a selection flag each.
class TAnbieter {
public:
    TAnbieter() = default;
    explicit TAnbieter(std::vector<TAnbieterDaten> daten, std::string datenstand = {});
    virtual ~TAnbieter() = default;

    int Count() const { return static_cast<int>(Daten.size()); }
    // A full copy of record i; changing it leaves the list unchanged.
    TAnbieterDaten GetDaten(int i) const { return Daten.at(static_cast<std::size_t>(i)); }
    // Read access without the copy, for loops that only look.
    const TAnbieterDaten& Eintrag(int i) const { return Daten.at(static_cast<std::size_t>(i)); }
    void SetAktuell(int i);
    int GetAktuell() const { return Aktuell; }
    bool IsAktiv(int i) const { return Daten.at(static_cast<std::size_t>(i)).Aktiv; }
    void SetTarifwerte(int i, std::shared_ptr<const TTarifwerte> werte) {
        Daten.at(static_cast<std::size_t>(i)).Tarife.TarifwerteSetzen(std::move(werte));
    }
    void SetAktiv(int i, bool aktiv) { Daten.at(static_cast<std::size_t>(i)).Aktiv = aktiv; }
    bool IrgendeinerAktiv() const {
        return std::any_of(Daten.begin(), Daten.end(), [](const auto& d) { return d.Aktiv; });
    }
    // The first record of that name; Count() − 1 when none has it (−1 for an empty list).
    virtual int IndexOf(const std::string& name) const;
    const std::string& GetDatenstand() const { return Datenstand; }

protected:
    std::vector<TAnbieterDaten> Daten;
    int Aktuell = 0;
    std::string Datenstand;
};

class TFestnetzAnbieter : public TAnbieter {
public:
    using TAnbieter::TAnbieter;
};

class TInternetAnbieter : public TAnbieter {
public:
    using TAnbieter::TAnbieter;
    // A text with "(" is compared with every record's display form "Name (Namenszusatz)".
    int IndexOf(const std::string& name) const override;
};

struct TLand {
    std::int32_t Zeile = 0;
    TKurzText<10> Vorwahl;
    TKurzText<40> Name;
    TKurzText<10> Zone;
};

// The country table: the countries and every line of the country stream.
struct TAusland {
    std::vector<TLand> Laender;
    std::vector<std::string> Zeilen;
    // `Zeilen` as numbers; empty until compiled.
    std::shared_ptr<const TLaenderwerte> Werte;
};

// The index of the country named `name` in `ausland.Laender`; -1 when none is.
int LandIndex(const TAusland& ausland, const std::string& name);

// Day types.
inline constexpr int TagWerktag = 0;
inline constexpr int TagWochenende = 1;
inline constexpr int TagSonntag = 2;

// The current query and display settings.
struct TParameter {
    std::int32_t Tag = 0;
    std::int32_t Stunde = 0;
    std::int32_t Tarifindex = 0;
    std::int32_t Dauer = 0;
    std::int32_t Land = 0;
    bool Ausland = false;
    bool Echtzeit = false;
    bool Farbig = true;
    bool Taktung = true;
    bool Digitaluhr = true;
    bool Automatisch = false;
    std::string Prefix = "0";
    bool Fenstergroesse = false;
    bool NamenAktualisieren = false;
    bool Neuberechnen = false;
    bool Wahlhilfe = true;
    bool Update = false;
};

// Items of the zone list (Tarifbereich) and the tariff lines they select.
inline constexpr int TarifbereichOrt = 0;
inline constexpr int TarifbereichVorgabe = 2; // "Region 50", until a stored choice replaces it
inline constexpr int TarifbereichInternet = 8;
inline constexpr int TarifbereichAnzahl = 9;
int TarifindexAusBereich(int tarifbereich);

} // namespace brisomat
