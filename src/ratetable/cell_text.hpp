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
    TZellenText(std::string_view text) : Laenge(text.size()), Platz{} {
        HeapAnlegen();
        std::copy_n(text.data(), text.size(), data());
    }
    TZellenText(const std::string& text) : TZellenText(std::string_view(text)) {}
    TZellenText(const char* text) : TZellenText(std::string_view(text)) {}
    // `laenge` copies of `zeichen`, to be written over through data().
    TZellenText(std::size_t laenge, char zeichen) : Laenge(laenge), Platz{} {
        HeapAnlegen();
        std::fill_n(data(), laenge, zeichen);
    }
    TZellenText(const TZellenText& b) : TZellenText(b.view()) {}
    TZellenText(TZellenText&& b) noexcept : Laenge(std::exchange(b.Laenge, 0)), Platz(b.Platz) {}
    TZellenText& operator=(const TZellenText& b) {
        if (this != &b)
            *this = TZellenText(b);
        return *this;
    }
    TZellenText& operator=(TZellenText&& b) noexcept {
        std::swap(Laenge, b.Laenge);
        std::swap(Platz, b.Platz);
        return *this;
    }
    ~TZellenText() {
        if (Lang())
            delete[] Platz.Heap;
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
    // Room on the heap for a text longer than the cell, while constructing.
    void HeapAnlegen() {
        if (Lang())
            Platz.Heap = new char[Laenge];
    }

    std::size_t Laenge;
    union {
        char Zeichen[Innen]; // up to Innen bytes
        char* Heap;          // a longer text
    } Platz;
};

} // namespace brisomat
