// The compressing side of lh5: LZ77 over the 8 KiB window with hash chains and lazy
// matching, then per block of at most 65535 symbols static Huffman codes of at most 16 bits,
// sent as the expander reads them.
#include "container/lh5_format.hpp"
#include "container/little_endian.hpp"
#include "container/lzh.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

namespace brisomat {

namespace {

using namespace lh5;

// A match reaches back at most the window: distance field d = back - 1 <= 8191.
constexpr std::size_t WeitesterRueckgriff = Fenster;
// Search effort: candidates per position, and the match length that ends the search.
constexpr int KettenGrenze = 256;
constexpr int GuteLaenge = 128;
// A match at least this long is taken without trying the next position.
constexpr int FaulGrenze = 64;
constexpr int HashBits = 15;

// Most-significant-first bit writer.
class TBitSchreiber {
public:
    void Schreiben(std::uint32_t wert, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            Byte = static_cast<std::uint8_t>((Byte << 1) | ((wert >> i) & 1U));
            if (++Anzahl == 8) {
                Ausgabe.push_back(static_cast<char>(Byte));
                Anzahl = 0;
            }
        }
    }
    // The last byte is filled with zero bits.
    std::string Fertig() {
        if (Anzahl > 0)
            Schreiben(0, 8 - Anzahl);
        return std::move(Ausgabe);
    }

private:
    std::string Ausgabe;
    std::uint8_t Byte = 0;
    int Anzahl = 0;
};

// One symbol of the literal/length alphabet, with the distance field for a match.
struct TSymbol {
    std::uint16_t Zeichen;
    std::uint16_t Abstand;
};

struct TTreffer {
    int Laenge = 0;
    std::uint32_t Abstand = 0; // back - 1
};

// Finds the longest earlier occurrence of the bytes at a position among the last 8192
// positions that start with the same three bytes.
class TTrefferSuche {
public:
    explicit TTrefferSuche(std::string_view daten)
        : Daten(daten), Kopf(std::size_t{1} << HashBits, Keiner), Vorgaenger(Fenster, Keiner) {}

    // The best match at pos; pos and every position before it are in the chains afterwards.
    TTreffer Suchen(std::size_t pos) {
        EinfuegenBis(pos);
        const TTreffer treffer = Laengster(pos);
        Einfuegen(pos);
        return treffer;
    }
    void EinfuegenBis(std::size_t pos) {
        while (Eingefuegt < pos)
            Einfuegen(Eingefuegt);
    }

private:
    static constexpr std::int64_t Keiner = -1;

    std::uint32_t Hash(std::size_t pos) const {
        const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(Daten[pos + i]); };
        const std::uint32_t wert = (b(0) << 16) | (b(1) << 8) | b(2);
        return (wert * 2654435761U) >> (32 - HashBits);
    }
    void Einfuegen(std::size_t pos) {
        Eingefuegt = pos + 1;
        if (pos + KuerzesterTreffer > Daten.size())
            return;
        std::int64_t& kopf = Kopf[Hash(pos)];
        Vorgaenger[pos % Fenster] = kopf;
        kopf = static_cast<std::int64_t>(pos);
    }
    TTreffer Laengster(std::size_t pos) const {
        TTreffer best;
        if (pos + KuerzesterTreffer > Daten.size())
            return best;
        const std::size_t grenze = std::min<std::size_t>(LaengsterTreffer, Daten.size() - pos);
        const char* hier = Daten.data() + pos;
        std::int64_t kandidat = Kopf[Hash(pos)];
        for (int schritte = 0; kandidat != Keiner && schritte < KettenGrenze; ++schritte) {
            const std::size_t zurueck = pos - static_cast<std::size_t>(kandidat);
            if (zurueck > WeitesterRueckgriff)
                break;
            const char* dort = Daten.data() + kandidat;
            if (dort[best.Laenge] == hier[best.Laenge] || best.Laenge == 0) {
                std::size_t n = 0;
                while (n < grenze && dort[n] == hier[n])
                    ++n;
                if (static_cast<int>(n) > best.Laenge && n >= KuerzesterTreffer) {
                    best = {static_cast<int>(n), static_cast<std::uint32_t>(zurueck - 1)};
                    if (n >= static_cast<std::size_t>(GuteLaenge) || n == grenze)
                        break;
                }
            }
            kandidat = Vorgaenger[static_cast<std::size_t>(kandidat) % Fenster];
        }
        return best;
    }

    std::string_view Daten;
    std::vector<std::int64_t> Kopf;
    std::vector<std::int64_t> Vorgaenger;
    std::size_t Eingefuegt = 0;
};

// Lazy matching: a match is given up for a literal when the next position holds a longer one.
std::vector<TSymbol> SymboleBilden(std::string_view daten) {
    std::vector<TSymbol> symbole;
    symbole.reserve(daten.size() / 2 + 16);
    TTrefferSuche suche(daten);
    std::size_t pos = 0;
    TTreffer treffer = suche.Suchen(0);
    while (pos < daten.size()) {
        if (treffer.Laenge >= KuerzesterTreffer && treffer.Laenge < FaulGrenze &&
            pos + 1 < daten.size()) {
            const TTreffer naechster = suche.Suchen(pos + 1);
            if (naechster.Laenge > treffer.Laenge) {
                symbole.push_back({static_cast<std::uint8_t>(daten[pos]), 0});
                ++pos;
                treffer = naechster;
                continue;
            }
        }
        if (treffer.Laenge < KuerzesterTreffer) {
            symbole.push_back({static_cast<std::uint8_t>(daten[pos]), 0});
            ++pos;
        } else {
            symbole.push_back({static_cast<std::uint16_t>(treffer.Laenge + 256 - KuerzesterTreffer),
                               static_cast<std::uint16_t>(treffer.Abstand)});
            pos += static_cast<std::size_t>(treffer.Laenge);
        }
        if (pos < daten.size())
            treffer = suche.Suchen(pos);
    }
    return symbole;
}

// Position symbol of a distance field d: 0 for 0, else the bit length of d.
int PositionsSymbol(std::uint32_t abstand) {
    int p = 0;
    while (abstand >> p)
        ++p;
    return p;
}

// Optimal code lengths of at most 16 bits (package-merge). Symbols with frequency 0 get
// length 0; with fewer than two used symbols every length is 0 (the single-symbol form).
std::vector<std::uint8_t> CodeLaengen(const std::vector<std::uint32_t>& haeufigkeit) {
    std::vector<std::uint8_t> laengen(haeufigkeit.size(), 0);
    std::vector<int> blaetter;
    for (std::size_t s = 0; s < haeufigkeit.size(); ++s)
        if (haeufigkeit[s] > 0)
            blaetter.push_back(static_cast<int>(s));
    if (blaetter.size() < 2)
        return laengen;
    std::stable_sort(blaetter.begin(), blaetter.end(),
                     [&](int a, int b) { return haeufigkeit[a] < haeufigkeit[b]; });
    // An item is a leaf (Symbol >= 0) or a package of two items of the level below.
    struct TPosten {
        std::uint64_t Gewicht;
        int Symbol;
        int Links;
    };
    std::vector<std::vector<TPosten>> stufen(LaengsterCode);
    for (int s : blaetter)
        stufen[0].push_back({haeufigkeit[s], s, -1});
    for (int k = 1; k < LaengsterCode; ++k) {
        const std::vector<TPosten>& unten = stufen[k - 1];
        std::vector<TPosten> pakete;
        for (std::size_t i = 0; i + 1 < unten.size(); i += 2)
            pakete.push_back({unten[i].Gewicht + unten[i + 1].Gewicht, -1, static_cast<int>(i)});
        std::merge(stufen[0].begin(), stufen[0].end(), pakete.begin(), pakete.end(),
                   std::back_inserter(stufen[k]),
                   [](const TPosten& a, const TPosten& b) { return a.Gewicht < b.Gewicht; });
    }
    // Each symbol's length is how often it occurs among the first 2n - 2 items of the top level.
    const auto zaehlen = [&](auto& selbst, int k, int i) -> void {
        const TPosten& posten = stufen[k][i];
        if (posten.Symbol >= 0) {
            ++laengen[posten.Symbol];
            return;
        }
        selbst(selbst, k - 1, posten.Links);
        selbst(selbst, k - 1, posten.Links + 1);
    };
    for (std::size_t i = 0; i < 2 * blaetter.size() - 2; ++i)
        zaehlen(zaehlen, LaengsterCode - 1, static_cast<int>(i));
    return laengen;
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<std::uint16_t> Codes(const std::vector<std::uint8_t>& laengen) {
    std::array<std::uint32_t, LaengsterCode + 1> anzahl{};
    for (std::uint8_t l : laengen)
        ++anzahl[l];
    std::array<std::uint32_t, LaengsterCode + 1> naechster{};
    for (int l = 1; l < LaengsterCode; ++l)
        naechster[l + 1] = (naechster[l] + anzahl[l]) << 1;
    std::vector<std::uint16_t> codes(laengen.size(), 0);
    for (std::size_t s = 0; s < laengen.size(); ++s)
        if (laengen[s] > 0)
            codes[s] = static_cast<std::uint16_t>(naechster[laengen[s]]++);
    return codes;
}

struct TCode {
    std::vector<std::uint8_t> Laengen;
    std::vector<std::uint16_t> Codes;
    int Einzelsymbol = -1; // the single-symbol form when >= 0
};

TCode CodeBilden(const std::vector<std::uint32_t>& haeufigkeit) {
    TCode code;
    code.Laengen = CodeLaengen(haeufigkeit);
    code.Codes = Codes(code.Laengen);
    if (std::all_of(code.Laengen.begin(), code.Laengen.end(), [](auto l) { return l == 0; })) {
        const auto it =
            std::find_if(haeufigkeit.begin(), haeufigkeit.end(), [](auto h) { return h > 0; });
        code.Einzelsymbol =
            it == haeufigkeit.end() ? 0 : static_cast<int>(it - haeufigkeit.begin());
    }
    return code;
}

void SymbolSchreiben(TBitSchreiber& aus, const TCode& code, int symbol) {
    aus.Schreiben(code.Codes[symbol], code.Laengen[symbol]);
}

// Number of lengths sent: up to the last non-zero one.
int GesendeteLaengen(const std::vector<std::uint8_t>& laengen) {
    int n = static_cast<int>(laengen.size());
    while (n > 0 && laengen[n - 1] == 0)
        --n;
    return n;
}

// A count of 0 and then the one symbol in as many bits.
void EinzelsymbolSchreiben(TBitSchreiber& aus, int symbol, int zaehlerBits) {
    aus.Schreiben(0, zaehlerBits);
    aus.Schreiben(static_cast<std::uint32_t>(symbol), zaehlerBits);
}

// Lengths of the code-length and position codes: 3 bits, 7 continuing in unary; with a
// special index, a 2-bit count of following zero lengths comes after that many lengths.
void DirekteLaengenSchreiben(TBitSchreiber& aus, const TCode& code, int zaehlerBits,
                             int sonderIndex) {
    if (code.Einzelsymbol >= 0) {
        EinzelsymbolSchreiben(aus, code.Einzelsymbol, zaehlerBits);
        return;
    }
    const int n = GesendeteLaengen(code.Laengen);
    aus.Schreiben(static_cast<std::uint32_t>(n), zaehlerBits);
    int i = 0;
    while (i < n) {
        const int laenge = code.Laengen[i++];
        if (laenge < LaengenFortsetzung) {
            aus.Schreiben(static_cast<std::uint32_t>(laenge), LaengenFeldBits);
        } else {
            aus.Schreiben(LaengenFortsetzung, LaengenFeldBits);
            for (int k = LaengenFortsetzung; k < laenge; ++k)
                aus.Schreiben(1, 1);
            aus.Schreiben(0, 1);
        }
        if (i == sonderIndex) {
            int nullen = 0;
            while (nullen < 3 && i < n && code.Laengen[i] == 0) {
                ++nullen;
                ++i;
            }
            aus.Schreiben(static_cast<std::uint32_t>(nullen), LaengenSonderBits);
        }
    }
}

// The literal/length code lengths as code-length symbols: zero runs of 1..2 as single
// zeros, 3..18 as code 1, 19 as a zero and code 1, 20 and more as code 2; length v as v + 2.
// Calls senden(symbol, extra bits value, extra bit count) for each.
template <typename TSenden>
void ZeichenLaengenFolge(const std::vector<std::uint8_t>& laengen, TSenden senden) {
    const int n = GesendeteLaengen(laengen);
    int i = 0;
    while (i < n) {
        if (laengen[i] != 0) {
            senden(laengen[i++] + LaengenVersatz, 0, 0);
            continue;
        }
        int lauf = 0;
        while (i < n && laengen[i] == 0) {
            ++lauf;
            ++i;
        }
        if (lauf == KurzerLauf + (1 << KurzerLaufBits)) {
            senden(0, 0, 0);
            --lauf;
        }
        if (lauf < KurzerLauf) {
            for (int k = 0; k < lauf; ++k)
                senden(0, 0, 0);
        } else if (lauf < KurzerLauf + (1 << KurzerLaufBits)) {
            senden(1, lauf - KurzerLauf, KurzerLaufBits);
        } else {
            senden(2, lauf - LangerLauf, LangerLaufBits);
        }
    }
}

void BlockSchreiben(TBitSchreiber& aus, const TSymbol* symbole, std::size_t anzahl) {
    std::vector<std::uint32_t> zeichenH(ZeichenAlphabet, 0);
    std::vector<std::uint32_t> positionH(PositionsAlphabet, 0);
    for (std::size_t i = 0; i < anzahl; ++i) {
        ++zeichenH[symbole[i].Zeichen];
        if (symbole[i].Zeichen >= 256)
            ++positionH[PositionsSymbol(symbole[i].Abstand)];
    }
    const TCode zeichen = CodeBilden(zeichenH);
    const TCode position = CodeBilden(positionH);

    aus.Schreiben(static_cast<std::uint32_t>(anzahl), BlockZaehlerBits);
    if (zeichen.Einzelsymbol >= 0) {
        EinzelsymbolSchreiben(aus, 0, LaengenZaehlerBits);
        EinzelsymbolSchreiben(aus, zeichen.Einzelsymbol, ZeichenZaehlerBits);
    } else {
        std::vector<std::uint32_t> laengenH(LaengenAlphabet, 0);
        ZeichenLaengenFolge(zeichen.Laengen, [&](int s, int, int) { ++laengenH[s]; });
        const TCode laengen = CodeBilden(laengenH);
        DirekteLaengenSchreiben(aus, laengen, LaengenZaehlerBits, LaengenSonderIndex);
        aus.Schreiben(static_cast<std::uint32_t>(GesendeteLaengen(zeichen.Laengen)),
                      ZeichenZaehlerBits);
        ZeichenLaengenFolge(zeichen.Laengen, [&](int s, int extra, int bits) {
            SymbolSchreiben(aus, laengen, s);
            aus.Schreiben(static_cast<std::uint32_t>(extra), bits);
        });
    }
    DirekteLaengenSchreiben(aus, position, PositionsZaehlerBits, -1);

    for (std::size_t i = 0; i < anzahl; ++i) {
        const TSymbol& s = symbole[i];
        SymbolSchreiben(aus, zeichen, s.Zeichen);
        if (s.Zeichen < 256)
            continue;
        const int p = PositionsSymbol(s.Abstand);
        SymbolSchreiben(aus, position, p);
        if (p > 1)
            aus.Schreiben(s.Abstand - (1U << (p - 1)), p - 1);
    }
}

// Expanded size: signed 32-bit little-endian.
std::string GroesseSchreiben(std::size_t groesse) {
    std::string feld;
    AnhaengenLE(feld, static_cast<std::uint32_t>(groesse), GroessenFeld);
    return feld;
}

} // namespace

std::string LZHEncode(std::string_view data) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("LZHEncode: more than 2 GiB");
    const std::vector<TSymbol> symbole = SymboleBilden(data);
    TBitSchreiber aus;
    for (std::size_t i = 0; i < symbole.size(); i += BlockSymboleMax)
        BlockSchreiben(aus, symbole.data() + i,
                       std::min<std::size_t>(BlockSymboleMax, symbole.size() - i));
    return GroesseSchreiben(data.size()) + aus.Fertig();
}

} // namespace brisomat
