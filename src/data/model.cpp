#include "data/model.hpp"

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace brisomat {

static_assert(std::is_trivially_copyable_v<decltype(TAnbieterDaten::Name)>,
              "records copy their short texts as bytes");
// A copy of every record of a thousand must stay in the second-level cache.
static_assert(sizeof(TAnbieterDaten) <= 3 * 64, "a record is at most three cache lines");
static_assert(offsetof(TAnbieterDaten, Netzvorwahl) + sizeof(TAnbieterDaten::Netzvorwahl) <= 64,
              "what a loop over all providers reads lies in the first cache line");

namespace {

// What copies of a record share, made this holder's own before it is written: a new instance
// when there is none, a copy (`kopieren`) when other holders share it.
template <class T, class Kopieren>
T& Eigenes(std::shared_ptr<const T>& geteilt, Kopieren kopieren) {
    if (!geteilt)
        geteilt = std::make_shared<T>();
    else if (geteilt.use_count() > 1)
        geteilt = std::make_shared<T>(kopieren(*geteilt));
    else // the last other holder may just have let go: see its reads before writing
        std::atomic_thread_fence(std::memory_order_acquire);
    // Only this holder has the instance now, and it was made without const.
    return const_cast<T&>(*geteilt);
}

} // namespace

TTarifliste::TTarifliste(TTarifliste&& b) noexcept
    : Block(std::move(b.Block)), Anzahl(std::exchange(b.Anzahl, 0)),
      Werte(std::exchange(b.Werte, nullptr)) {}

TTarifliste& TTarifliste::operator=(TTarifliste&& b) noexcept {
    Block = std::move(b.Block);
    Anzahl = std::exchange(b.Anzahl, 0);
    Werte = std::exchange(b.Werte, nullptr);
    return *this;
}

const std::vector<TTarife>& TTarifliste::Lesen() const {
    static const std::vector<TTarife> keine;
    return Block ? Block->Zeilen : keine;
}

TTarifliste::TBlock& TTarifliste::EigenerBlock() {
    // A copy of shared lines carries no numbers: whoever asks for its own block changes them.
    return Eigenes(Block, [](const TBlock& b) { return TBlock{b.Zeilen, nullptr}; });
}

std::vector<TTarife>& TTarifliste::Eigene() {
    TBlock& block = EigenerBlock();
    // The lines may change through what is handed out: their numbers go.
    block.Werte = nullptr;
    Werte = nullptr;
    return block.Zeilen;
}

void TTarifliste::TarifwerteSetzen(std::shared_ptr<const TTarifwerte> werte) {
    Werte = nullptr;
    if (!werte)
        return; // the block keeps what other holders may use; this record reads its texts
    TBlock& block = EigenerBlock();
    block.Werte = std::move(werte);
    Werte = block.Werte.get();
}

void TTarifliste::Ersetzen(std::vector<TTarife> zeilen) {
    Anzahl = zeilen.size();
    Werte = nullptr;
    Block = zeilen.empty() ? nullptr : std::make_shared<TBlock>(TBlock{std::move(zeilen), nullptr});
}

void TTarifliste::assign(std::size_t anzahl, const TTarife& zeile) {
    Ersetzen(std::vector<TTarife>(anzahl, zeile));
}

void TTarifliste::push_back(TTarife zeile) {
    Eigene().push_back(std::move(zeile));
    ++Anzahl;
}

void TTarifliste::resize(std::size_t anzahl, const TTarife& zeile) {
    Eigene().resize(anzahl, zeile);
    Anzahl = anzahl;
}

const TAnbieterAngaben& TAngabenTeil::operator*() const {
    static const TAnbieterAngaben leer;
    return Angaben ? *Angaben : leer;
}

TAnbieterAngaben& TAngabenTeil::Aendern() {
    return Eigenes(Angaben, [](const TAnbieterAngaben& a) { return a; });
}

std::string AnzeigeName(const TAnbieterDaten& daten) {
    const auto& zusatz = daten.Angaben->Namenszusatz;
    if (zusatz.empty())
        return daten.Name;
    return daten.Name + " (" + zusatz + ")";
}

TAnbieter::TAnbieter(std::vector<TAnbieterDaten> daten, std::string datenstand)
    : Daten(std::move(daten)), Datenstand(std::move(datenstand)) {}

void TAnbieter::SetAktuell(int i) {
    if (i >= 0 && i < Count())
        Aktuell = i;
}

int TAnbieter::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (Daten[static_cast<std::size_t>(i)].Name == name)
            return i;
    return Count() - 1;
}

int TInternetAnbieter::IndexOf(const std::string& name) const {
    if (name.find('(') == std::string::npos)
        return TAnbieter::IndexOf(name);
    for (int i = 0; i < Count(); ++i) {
        const auto& daten = Daten[static_cast<std::size_t>(i)];
        if (daten.Name + " (" + daten.Angaben->Namenszusatz + ")" == name)
            return i;
    }
    return Count() - 1;
}

int TarifindexAusBereich(int tarifbereich) {
    if (tarifbereich == TarifbereichOrt)
        return TarifindexOrt;
    if (tarifbereich == TarifbereichInternet)
        return TarifindexInternet;
    return tarifbereich - 1;
}

int LandIndex(const TAusland& ausland, const std::string& name) {
    for (std::size_t i = 0; i < ausland.Laender.size(); ++i)
        if (ausland.Laender[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace brisomat
