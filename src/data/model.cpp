#include "data/model.hpp"

#include <atomic>
#include <type_traits>

namespace brisomat {

static_assert(std::is_trivially_copyable_v<decltype(TAnbieterDaten::Name)>,
              "records copy their short texts as bytes");

const std::vector<TTarife>& TTarifliste::Lesen() const {
    static const std::vector<TTarife> keine;
    return Zeilen ? *Zeilen : keine;
}

std::vector<TTarife>& TTarifliste::Eigene() {
    if (!Zeilen)
        Zeilen = std::make_shared<std::vector<TTarife>>();
    else if (Zeilen.use_count() > 1)
        Zeilen = std::make_shared<std::vector<TTarife>>(*Zeilen);
    else // the last other holder may just have let go: see its reads before writing
        std::atomic_thread_fence(std::memory_order_acquire);
    // Only this record holds the block now, and it was made without const.
    return const_cast<std::vector<TTarife>&>(*Zeilen);
}

void TTarifliste::Ersetzen(std::vector<TTarife> zeilen) {
    Anzahl = zeilen.size();
    Zeilen = zeilen.empty() ? nullptr : std::make_shared<std::vector<TTarife>>(std::move(zeilen));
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

TLangtext& TLangtext::operator=(std::string text) {
    Text = text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text));
    return *this;
}

TLangtext::operator const std::string&() const {
    static const std::string leer;
    return Text ? *Text : leer;
}

std::string AnzeigeName(const TAnbieterDaten& daten) {
    if (daten.Namenszusatz.empty())
        return daten.Name;
    return daten.Name + " (" + daten.Namenszusatz + ")";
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
        if (daten.Name + " (" + daten.Namenszusatz + ")" == name)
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
