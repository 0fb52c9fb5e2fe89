// "Now" for every rule that reads the clock: patch sections, dated alternatives, the
// Sunday and midnight rules, holidays, real-time mode. Tests fix it.
#pragma once

#include <string>

namespace brisomat {

// Days of `TZeitpunkt::Wochentag`.
inline constexpr int WochentagSonntag = 0;
inline constexpr int WochentagDonnerstag = 4;
inline constexpr int WochentagSamstag = 6;

struct TZeitpunkt {
    int Jahr = 2000;
    int Monat = 1;
    int Tag = 1;
    int Stunde = 0;
    int Minute = 0;
    int Sekunde = 0;

    // 0 = Sunday, 1 = Monday … 6 = Saturday.
    int Wochentag() const;
    // "yyyymmdd", the form dates take in the data files.
    std::string DatumText() const;
    // "H:MM:SS" with the hour in 24-hour form without a leading zero.
    std::string ZeitText() const;
    // "HH:MM:SS", as the status bar shows the time.
    std::string ZeitTextLang() const;

    bool operator==(const TZeitpunkt&) const = default;
};

class IUhr {
public:
    virtual ~IUhr() = default;
    virtual TZeitpunkt Jetzt() const = 0;
};

// The local wall clock of the machine.
class TSystemUhr final : public IUhr {
public:
    TZeitpunkt Jetzt() const override;
};

// A clock that says what it was set to.
class TFesteUhr final : public IUhr {
public:
    explicit TFesteUhr(const TZeitpunkt& zeit) : Zeit(zeit) {}
    TZeitpunkt Jetzt() const override { return Zeit; }
    TZeitpunkt Zeit;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long TageSeitEpoche(int jahr, int monat, int tag);
TZeitpunkt DatumAusTagen(long tage);
// "YYYY-MM-DD HH:MM:SS"; false for any other text or an impossible date.
bool ZeitpunktLesen(const std::string& text, TZeitpunkt& zeit);

} // namespace brisomat
