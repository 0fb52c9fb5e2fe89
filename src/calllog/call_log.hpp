// The call log's storage behind a small interface (the program keeps it in an SQLite file,
// tests in memory), and the log as the programs use it: a write that fails is reported
// once per run, and a log that could not be opened stays read-only, never replaced.
#pragma once

#include "calllog/call_record.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisomat {

class IAnrufablage {
public:
    virtual ~IAnrufablage() = default;
    // Why the log is read-only for this run, naming the file; empty when it is writable.
    virtual std::string Hinweis() const = 0;
    // Every stored call, oldest first; empty when the log could not be read.
    virtual std::vector<TAnruf> Anrufe() const = 0;
    // Stores the call and sets its Id; false with the reason when it could not be stored.
    virtual bool Eintragen(TAnruf& anruf, std::string& fehler) = 0;
    // Removes these calls all together or none; false with the reason.
    virtual bool Loeschen(const std::vector<std::int64_t>& ids, std::string& fehler) = 0;
};

// "Der Anruf konnte nicht ins Anrufprotokoll eingetragen werden: " and the reason.
inline constexpr const char* MeldungNichtEingetragen =
    "Der Anruf konnte nicht ins Anrufprotokoll eingetragen werden: ";

class TAnrufprotokoll {
public:
    explicit TAnrufprotokoll(IAnrufablage& ablage) : Ablage(ablage) {}
    // Stores the call. The first failure of the run gives the message to show (the note of
    // a read-only log, or the reason); later failures give none.
    std::optional<std::string> Eintragen(TAnruf& anruf);
    IAnrufablage& Speicher() { return Ablage; }

private:
    IAnrufablage& Ablage;
    bool FehlerGemeldet = false;
};

} // namespace brisomat
