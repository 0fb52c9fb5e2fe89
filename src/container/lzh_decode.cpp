// The expanding side of lh5. Bits are read most significant first; after the last byte of
// the stream the reader supplies zero bits, but a stream consumed further than the reader's
// 16-bit look-ahead past its end is damaged.
#include "container/lh5_format.hpp"
#include "container/little_endian.hpp"
#include "container/lzh.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace brisomat {

namespace {

using namespace lh5;

// Room reserved before expanding: the declared size, but at most this many times the input;
// real payloads expand far less, and a forged size must not allocate memory up front.
constexpr std::size_t ReserveFaktor = 16;

// How far past its last byte a stream may be consumed: the look-ahead of a 16-bit bit buffer.
constexpr std::uint64_t Nachlaufbits = 16;

[[noreturn]] void Defekt(TDefektGrund grund) {
    throw ECorruptFile(MeldungKomprimatDefekt, grund);
}

// Most-significant-first bit reader over the stream, holding up to 64 bits. After a refill
// at least 56 bits are ready, enough for one literal/length code, one position code and
// its extra bits.
class TBitLeser {
public:
    explicit TBitLeser(std::string_view daten)
        : Anfang(reinterpret_cast<const std::uint8_t*>(daten.data())), Pos(Anfang),
          Ende(Anfang + daten.size()) {}

    void Nachfuellen() {
        if (Ende - Pos >= 8) {
            // Bits below the valid ones already hold the following stream bits, so
            // loading the next eight bytes at the fill mark only repeats them.
            std::uint64_t wort = 0;
            for (int i = 0; i < 8; ++i)
                wort = (wort << 8) | Pos[i];
            Puffer |= wort >> Anzahl;
            Pos += (63 - Anzahl) >> 3;
            Anzahl |= 56;
            return;
        }
        while (Anzahl <= 56) {
            std::uint64_t byte = 0;
            if (Pos < Ende)
                byte = *Pos++;
            else
                ++NullBytes;
            Puffer |= byte << (56 - Anzahl);
            Anzahl += 8;
        }
    }
    // The next n bits (0 <= n <= 32) without consuming them.
    std::uint32_t Zeigen(int n) const {
        return static_cast<std::uint32_t>((Puffer >> 1) >> (63 - n));
    }
    // Bit number i (0 = next) of the buffer.
    unsigned Bit(int i) const { return static_cast<unsigned>(Puffer >> (63 - i)) & 1U; }
    void Verbrauchen(int n) {
        Puffer <<= n;
        Anzahl -= n;
    }
    std::uint32_t Lesen(int n) {
        Nachfuellen();
        const std::uint32_t wert = Zeigen(n);
        Verbrauchen(n);
        return wert;
    }
    // True once more bits were consumed than the stream holds plus the look-ahead.
    bool Erschoepft() const {
        const std::uint64_t gelesen =
            (static_cast<std::uint64_t>(Pos - Anfang) + NullBytes) * 8 - Anzahl;
        return gelesen > static_cast<std::uint64_t>(Ende - Anfang) * 8 + Nachlaufbits;
    }

private:
    const std::uint8_t* Anfang;
    const std::uint8_t* Pos;
    const std::uint8_t* Ende;
    std::uint64_t NullBytes = 0;
    std::uint64_t Puffer = 0;
    int Anzahl = 0;
};

// A table entry holds a symbol with its code length (bits 10 to 14), or, marked by bit 15,
// the tree node where a longer code goes on. Leer marks what is not yet built.
constexpr std::uint16_t Leer = 0xFFFF;
constexpr std::uint16_t BaumMarke = 0x8000;
constexpr int LaengenVerschiebung = 10;
constexpr std::uint16_t SymbolMaske = (1U << LaengenVerschiebung) - 1;

// A prefix code: a lookup table over the first TabellenBits bits, and for longer codes a tree
// whose nodes (numbered from Symbole on) branch on the following bits, 0 to Links and 1 to
// Rechts, down to a symbol.
template <int AlphabetMax, int TabellenBits> struct THuffmanCode {
    static_assert(2 * AlphabetMax <= SymbolMaske + 1);

    int Symbole = 0;
    std::array<std::uint8_t, AlphabetMax> Laenge{};
    std::array<std::uint16_t, 1 << TabellenBits> Tabelle{};
    std::array<std::uint16_t, 2 * AlphabetMax> Links{};
    std::array<std::uint16_t, 2 * AlphabetMax> Rechts{};

    // The single-symbol form: every code is that symbol, and it takes no bits.
    void EinSymbol(int symbol) {
        Laenge.fill(0);
        Tabelle.fill(static_cast<std::uint16_t>(symbol));
    }

    // Canonical codes from the lengths: shorter codes first, equal lengths by symbol. The
    // lengths must fill the code space exactly (their weights 2^(16-len) sum to 2^16).
    void Aufbauen() {
        std::array<std::uint32_t, LaengsterCode + 2> start{};
        for (int s = 0; s < Symbole; ++s)
            if (Laenge[s] > 0)
                start[Laenge[s] + 1] += 1U << (LaengsterCode - Laenge[s]);
        for (int l = 1; l <= LaengsterCode; ++l)
            start[l + 1] += start[l];
        if (start[LaengsterCode + 1] != 1U << LaengsterCode)
            Defekt(TDefektGrund::CoderaumFalsch);
        Tabelle.fill(Leer);
        int naechsterKnoten = Symbole;
        for (int s = 0; s < Symbole; ++s) {
            const int laenge = Laenge[s];
            if (laenge == 0)
                continue;
            const std::uint32_t code = start[laenge];
            start[laenge] += 1U << (LaengsterCode - laenge);
            if (laenge <= TabellenBits)
                KurzenCodeEintragen(code, laenge, s);
            else
                LangenCodeEintragen(code, laenge, s, naechsterKnoten);
        }
    }

    void KurzenCodeEintragen(std::uint32_t code, int laenge, int symbol) {
        const std::uint32_t von = code >> (LaengsterCode - TabellenBits);
        const std::uint32_t anzahl = 1U << (TabellenBits - laenge);
        std::fill_n(Tabelle.begin() + von, anzahl,
                    static_cast<std::uint16_t>(symbol | (laenge << LaengenVerschiebung)));
    }

    std::uint16_t NeuerKnoten(int& naechsterKnoten) {
        const auto knoten = static_cast<std::uint16_t>(naechsterKnoten++);
        Links[knoten] = Rechts[knoten] = Leer;
        return knoten;
    }

    // Bit i of a 16-bit left-aligned code, counted from the most significant.
    static bool Bit(std::uint32_t code, int i) { return (code >> (LaengsterCode - 1 - i)) & 1U; }

    void LangenCodeEintragen(std::uint32_t code, int laenge, int symbol, int& naechsterKnoten) {
        std::uint16_t& wurzel = Tabelle[code >> (LaengsterCode - TabellenBits)];
        if (wurzel == Leer)
            wurzel = BaumMarke | NeuerKnoten(naechsterKnoten);
        std::uint16_t knoten = wurzel & SymbolMaske;
        for (int bit = TabellenBits; bit < laenge - 1; ++bit) {
            std::uint16_t& zweig = Bit(code, bit) ? Rechts[knoten] : Links[knoten];
            if (zweig == Leer)
                zweig = NeuerKnoten(naechsterKnoten);
            knoten = zweig;
        }
        (Bit(code, laenge - 1) ? Rechts[knoten] : Links[knoten]) =
            static_cast<std::uint16_t>(symbol);
    }

    // One symbol from the bits ready in the reader (no refill here).
    int Lesen(TBitLeser& bits) const {
        const std::uint16_t eintrag = Tabelle[bits.Zeigen(TabellenBits)];
        if (!(eintrag & BaumMarke)) {
            bits.Verbrauchen(eintrag >> LaengenVerschiebung);
            return eintrag & SymbolMaske;
        }
        int symbol = eintrag & SymbolMaske;
        for (int bit = TabellenBits; symbol >= Symbole; ++bit)
            symbol = bits.Bit(bit) ? Rechts[symbol] : Links[symbol];
        bits.Verbrauchen(Laenge[symbol]);
        return symbol;
    }
};

using TZeichenCode = THuffmanCode<ZeichenAlphabet, ZeichenTabellenBits>;
using TPositionsCode = THuffmanCode<PositionsAlphabet, KleineTabellenBits>;
using TLaengenCode = THuffmanCode<LaengenAlphabet, KleineTabellenBits>;

// A count of 0 in a code header means the single-symbol form: the symbol follows in as many
// bits as the count had, and must lie in the alphabet.
template <typename TCode>
bool EinzelsymbolLesen(TBitLeser& bits, TCode& code, std::uint32_t anzahl, int zaehlerBits,
                       int alphabet) {
    if (anzahl != 0)
        return false;
    const std::uint32_t symbol = bits.Lesen(zaehlerBits);
    if (symbol >= static_cast<std::uint32_t>(alphabet))
        Defekt(TDefektGrund::SymbolAusserhalb);
    code.Symbole = alphabet;
    code.EinSymbol(static_cast<int>(symbol));
    return true;
}

// One length of the code-length or position code: 3 bits; the value 7 goes on with 1 bits,
// each adding 1, ended by a 0 bit.
int DirekteLaengeLesen(TBitLeser& bits) {
    int laenge = static_cast<int>(bits.Lesen(LaengenFeldBits));
    if (laenge == LaengenFortsetzung) {
        while (bits.Lesen(1) == 1)
            if (++laenge > LaengsterCode)
                Defekt(TDefektGrund::CodeZuLang);
    }
    return laenge;
}

// Code lengths of the code-length alphabet (count in 5 bits, with the 2-bit zero run after
// the third length) or of the position alphabet (count in 4 bits, no zero run).
template <typename TCode>
void DirekteLaengenLesen(TBitLeser& bits, TCode& code, int alphabet, int zaehlerBits,
                         int sonderIndex) {
    const std::uint32_t anzahl = bits.Lesen(zaehlerBits);
    if (EinzelsymbolLesen(bits, code, anzahl, zaehlerBits, alphabet))
        return;
    if (anzahl > static_cast<std::uint32_t>(alphabet))
        Defekt(TDefektGrund::ZuVieleLaengen);
    code.Symbole = alphabet;
    code.Laenge.fill(0);
    int i = 0;
    while (i < static_cast<int>(anzahl)) {
        code.Laenge[i++] = static_cast<std::uint8_t>(DirekteLaengeLesen(bits));
        if (i == sonderIndex)
            i += static_cast<int>(bits.Lesen(LaengenSonderBits));
    }
    code.Aufbauen();
}

// Code lengths of the literal/length alphabet, each sent with the code-length code:
// 0 is one zero length, 1 a run of 3 + (4 bits) zeros, 2 a run of 20 + (9 bits) zeros,
// v >= 3 the length v - 2. Count in 9 bits.
void ZeichenLaengenLesen(TBitLeser& bits, TZeichenCode& code, const TLaengenCode& laengen) {
    const std::uint32_t anzahl = bits.Lesen(ZeichenZaehlerBits);
    if (EinzelsymbolLesen(bits, code, anzahl, ZeichenZaehlerBits, ZeichenAlphabet))
        return;
    if (anzahl > static_cast<std::uint32_t>(ZeichenAlphabet))
        Defekt(TDefektGrund::ZuVieleLaengen);
    code.Symbole = ZeichenAlphabet;
    code.Laenge.fill(0);
    std::uint32_t i = 0;
    while (i < anzahl) {
        bits.Nachfuellen();
        const int symbol = laengen.Lesen(bits);
        std::uint32_t lauf = 0;
        if (symbol == 0)
            lauf = 1;
        else if (symbol == 1)
            lauf = KurzerLauf + bits.Lesen(KurzerLaufBits);
        else if (symbol == 2)
            lauf = LangerLauf + bits.Lesen(LangerLaufBits);
        if (lauf == 0)
            code.Laenge[i++] = static_cast<std::uint8_t>(symbol - LaengenVersatz);
        else if ((i += lauf) > anzahl)
            Defekt(TDefektGrund::NullLaufZuLang);
    }
    code.Aufbauen();
}

struct TEntpacker {
    explicit TEntpacker(std::string_view strom) : Bits(strom) {}

    TBitLeser Bits;
    TLaengenCode Laengen;
    TZeichenCode Zeichen;
    TPositionsCode Positionen;
    std::uint32_t BlockRest = 0;
    // A match cut by the end of a piece goes on at the start of the next.
    std::uint32_t OffeneKopie = 0;
    std::uint32_t OffenerAbstand = 0;

    // Block header: symbol count (16 bits), then the code-length, literal/length and
    // position codes. A count of 0 holds no symbols; another header follows.
    void BlockKopfLesen() {
        while (BlockRest == 0) {
            BlockRest = Bits.Lesen(BlockZaehlerBits);
            DirekteLaengenLesen(Bits, Laengen, LaengenAlphabet, LaengenZaehlerBits,
                                LaengenSonderIndex);
            ZeichenLaengenLesen(Bits, Zeichen, Laengen);
            DirekteLaengenLesen(Bits, Positionen, PositionsAlphabet, PositionsZaehlerBits, -1);
            if (Bits.Erschoepft())
                Defekt(TDefektGrund::StromZuEnde);
        }
    }

    // Position symbol p: distance 0 for p = 0, else 2^(p-1) plus the next p - 1 bits. The
    // match starts distance + 1 bytes back.
    std::uint32_t AbstandLesen() {
        const int p = Positionen.Lesen(Bits);
        if (p <= 1)
            return static_cast<std::uint32_t>(p);
        const std::uint32_t extra = Bits.Zeigen(p - 1);
        Bits.Verbrauchen(p - 1);
        return (1U << (p - 1)) + extra;
    }

    // The window holds the last 8192 bytes; each piece fills it from index 0, so a match
    // never writes past its end but may read the previous piece's bytes above the write
    // index, wrapping at 8192. It starts all zero.
    std::array<char, lh5::Fenster> Puffer{};

    // A match copies byte by byte from (index - distance - 1) modulo 8192, so that an
    // overlapping match repeats its start; block copies where that gives the same bytes.
    void Kopieren(std::uint32_t pos, std::uint32_t abstand, std::uint32_t laenge) {
        const std::uint32_t quelle = (pos - abstand - 1) & (Fenster - 1);
        char* f = Puffer.data();
        if (quelle + laenge <= Fenster && (quelle >= pos || quelle + laenge <= pos)) {
            std::memmove(f + pos, f + quelle, laenge);
            return;
        }
        for (std::uint32_t i = 0; i < laenge; ++i)
            f[pos + i] = f[(quelle + i) & (Fenster - 1)];
    }

    // Fills the window's indexes [0, ende): literals, and matches of length symbol - 253.
    void StueckEntpacken(std::uint32_t ende) {
        std::uint32_t pos = 0;
        if (OffeneKopie > 0)
            pos = KopieFortsetzen(pos, ende, OffeneKopie, OffenerAbstand);
        while (pos < ende) {
            if (BlockRest == 0)
                BlockKopfLesen();
            --BlockRest;
            Bits.Nachfuellen();
            const int symbol = Zeichen.Lesen(Bits);
            if (symbol < 256) {
                Puffer[pos++] = static_cast<char>(symbol);
                continue;
            }
            const std::uint32_t laenge =
                static_cast<std::uint32_t>(symbol) - (256 - KuerzesterTreffer);
            pos = KopieFortsetzen(pos, ende, laenge, AbstandLesen());
        }
        if (Bits.Erschoepft())
            Defekt(TDefektGrund::StromZuEnde);
    }

    std::uint32_t KopieFortsetzen(std::uint32_t pos, std::uint32_t ende, std::uint32_t laenge,
                                  std::uint32_t abstand) {
        const std::uint32_t jetzt = std::min(laenge, ende - pos);
        Kopieren(pos, abstand, jetzt);
        OffeneKopie = laenge - jetzt;
        OffenerAbstand = abstand;
        return pos + jetzt;
    }
};

// Expanded size: signed 32-bit little-endian at the start of the payload.
std::int32_t GroesseLesen(std::string_view komprimat) {
    if (komprimat.size() < GroessenFeld)
        Defekt(TDefektGrund::GroessenfeldFehlt);
    return static_cast<std::int32_t>(LeseLE(komprimat.data(), GroessenFeld));
}

} // namespace

// Pieces of up to 8192 bytes are expanded into the window and handed over.
void LZHDecode(std::string_view compressed, const std::function<void(std::string_view)>& piece) {
    const std::int32_t groesse = GroesseLesen(compressed);
    const auto entpacker = std::make_unique<TEntpacker>(compressed.substr(GroessenFeld));
    for (std::size_t rest = static_cast<std::size_t>(std::max(groesse, 0)); rest > 0;) {
        const auto stueck = static_cast<std::uint32_t>(std::min<std::size_t>(rest, Fenster));
        entpacker->StueckEntpacken(stueck);
        piece(std::string_view(entpacker->Puffer.data(), stueck));
        rest -= stueck;
    }
}

// The target is reserved for the declared size only up to a bound from the input size, so a
// size the stream cannot deliver is never allocated up front.
void LZHDecode(std::string_view compressed, std::string& target) {
    LZHDecode(compressed, target, std::numeric_limits<std::size_t>::max());
}

void LZHDecode(std::string_view compressed, std::string& target, std::size_t groesseMax) {
    const std::int32_t groesse = GroesseLesen(compressed);
    if (groesse > 0 && static_cast<std::size_t>(groesse) > groesseMax)
        Defekt(TDefektGrund::UeberGrenze);
    const std::size_t basis = target.size();
    target.reserve(basis + std::min(static_cast<std::size_t>(std::max(groesse, 0)),
                                    compressed.size() * ReserveFaktor + Fenster));
    try {
        LZHDecode(compressed, [&](std::string_view stueck) { target.append(stueck); });
    } catch (...) {
        target.resize(basis);
        throw;
    }
}

} // namespace brisomat
