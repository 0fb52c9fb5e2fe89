// What the window "Anrufprotokoll" shows: the calls of a month and a provider, one row of
// texts each, the number replaced by the phone book's name where an entry has it, and the
// sums of the calls shown.
#pragma once

#include "calllog/call_record.hpp"
#include "calllog/call_totals.hpp"
#include "phonebook/phone_book.hpp"

#include <string>
#include <vector>

namespace brisomat {

struct TAnrufZeile {
    std::string Datum; // "YYYY-MM-DD HH:MM:SS"
    std::string Nummer;
    std::string Anbieter;
    std::string Dauer; // "H:MM:SS"; empty when none was reported
    std::string Kosten;
    std::string Guenstigste;
    std::string Differenz;
};

// The calls of that month ("" all) and provider ("" all), oldest first.
std::vector<TAnruf> AnrufeFiltern(const std::vector<TAnruf>& anrufe, const std::string& monat,
                                  const std::string& anbieter);
// The providers that occur, by name.
std::vector<std::string> AnbieterImProtokoll(const std::vector<TAnruf>& anrufe);

// "Nachname, Vorname" of the entry whose area code and number, blanks removed, are the
// call's; else the number as dialled without the outside-line prefix.
std::string NummerOderName(const TAnruf& anruf, const TAdressbuch& buch);
TAnrufZeile AnrufZeile(const TAnruf& anruf, const TAdressbuch& buch);

// "H:MM:SS".
std::string DauerText(std::int64_t sekunden);
// An amount as the window shows it: euro with three decimals.
std::string BetragText(std::int64_t mikro);

} // namespace brisomat
