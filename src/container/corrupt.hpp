// The one exception every reader of the container formats raises for damaged input.
#pragma once

#include <stdexcept>

namespace brisomat {

inline constexpr const char* MeldungDateiDefekt = "File is corrupt.";
inline constexpr const char* MeldungKomprimatDefekt = "Compressed file is corrupt";

// Which guard found the damage. Only for tests and diagnosis; the user sees the message.
enum class TDefektGrund {
    Unbekannt,
    // The stream container.
    MarkenFehlen,     // shorter than its two marker bytes
    Entschluesselung, // the encrypted payload could not be decrypted
    Signatur,         // the image does not start with the signature
    AbbildZuEnde,     // a field runs past the end of the image
    AnzahlNegativ,    // negative number of entries
    GroesseNegativ,   // negative stream size
    UeberGrenze,      // a payload that declares or holds more than the caller's limit
    // The lh5 payload.
    GroessenfeldFehlt, // fewer than four bytes for the expanded size
    ZuVieleLaengen,    // a code header counts more lengths than its alphabet has symbols
    SymbolAusserhalb,  // a single-symbol code names a symbol outside its alphabet
    CodeZuLang,        // a code length above 16
    NullLaufZuLang,    // a run of zero lengths past the count
    CoderaumFalsch,    // the code lengths do not fill the code space exactly
    StromZuEnde,       // the bit stream was read past its end
};

class ECorruptFile : public std::runtime_error {
public:
    explicit ECorruptFile(const char* meldung = MeldungDateiDefekt,
                          TDefektGrund grund = TDefektGrund::Unbekannt)
        : std::runtime_error(meldung), Grund(grund) {}
    explicit ECorruptFile(TDefektGrund grund) : ECorruptFile(MeldungDateiDefekt, grund) {}

    TDefektGrund Grund;
};

} // namespace brisomat
