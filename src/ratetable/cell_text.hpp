// The text of one rate-table cell. A table has a thousand rows of three short texts, made
// anew at every recompute: the usual columns are kept inside the cell, so making and
// destroying a row touches no heap, and a longer text is kept whole on the heap.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace brisomat {

class TZellenText {
public:
    // Bytes kept in the cell itself: a Takt column of a ten-character prefix, its gap and
    // the longest short increment text (27), and most provider names.
    static constexpr std::size_t Innen = 32;

    TZellenText() noexcept : Laenge(0), Platz{} {}
    TZellenText(std::string_view text) : TZellenText() {
        std::copy_n(text.data(), text.size(), Neu(text.size()));
    }
    TZellenText(const std::string& text) : TZellenText(std::string_view(text)) {}
    TZellenText(const char* text) : TZellenText(std::string_view(text)) {}
    TZellenText(const TZellenText& b) : TZellenText(b.view()) {}
    TZellenText(TZellenText&& b) noexcept : Laenge(std::exchange(b.Laenge, 0)), Platz(b.Platz) {}
    TZellenText& operator=(const TZellenText& b) {
        Setzen(b.view());
        return *this;
    }
    TZellenText& operator=(TZellenText&& b) noexcept {
        std::swap(Laenge, b.Laenge);
        std::swap(Platz, b.Platz);
        return *this;
    }
    ~TZellenText() { Freigeben(); }

    // Drops the text and gives the cell room for `laenge` bytes, to be written at the place
    // returned. A table writes its rows' texts so, in their place: a text built elsewhere
    // and moved in would be read back right after its bytes were stored one by one, and
    // such a read waits for the stores.
    char* Neu(std::size_t laenge) {
        char* heap = laenge > Innen ? new char[laenge] : nullptr;
        Freigeben();
        Laenge = laenge;
        if (heap)
            Platz.Heap = heap;
        return data();
    }
    // The bytes of `text`, which may lie in this cell.
    void Setzen(std::string_view text) {
        const TZellenText alt(std::move(*this)); // keeps the bytes alive while they are copied
        std::copy_n(text.data(), text.size(), Neu(text.size()));
    }

    const char* data() const { return Lang() ? Platz.Heap : Platz.Zeichen; }
    char* data() { return Lang() ? Platz.Heap : Platz.Zeichen; }
    std::size_t size() const { return Laenge; }
    bool empty() const { return Laenge == 0; }
    // Valid while this cell is neither changed nor destroyed.
    std::string_view view() const { return {data(), Laenge}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    // Equal to any text: another cell, a std::string, a string view or a literal.
    template <class T>
    requires std::convertible_to<const T&, std::string_view>
    friend bool operator==(const TZellenText& a, const T& b) {
        return a.view() == std::string_view(b);
    }
    friend std::ostream& operator<<(std::ostream& aus, const TZellenText& text);

private:
    bool Lang() const { return Laenge > Innen; }
    void Freigeben() {
        if (Lang())
            delete[] Platz.Heap;
    }

    std::size_t Laenge;
    union {
        char Zeichen[Innen]; // up to Innen bytes
        char* Heap;          // a longer text
    } Platz;
};

} // namespace brisomat
