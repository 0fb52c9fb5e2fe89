// What the logged calls cost, per provider and in all: against the line's own carrier
// ("gespart") and against the cheapest at each call's start ("möglich").
#pragma once

#include "calllog/call_record.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace brisomat {

struct TSumme {
    std::string Anbieter;
    int Anrufe = 0;
    std::int64_t Sekunden = 0;
    std::int64_t Kosten = 0;        // millionths of a euro
    std::int64_t Traegerkosten = 0; // the same calls with the line's own carrier
    std::int64_t Guenstigste = 0;   // the same calls each with the cheapest

    std::int64_t Gespart() const { return Traegerkosten - Kosten; }
    std::int64_t Moeglich() const { return Kosten - Guenstigste; }
};

// The calls of one month ("YYYY-MM"); every call for an empty month.
std::vector<TAnruf> ImMonat(const std::vector<TAnruf>& anrufe, const std::string& monat);
// The months that hold calls, oldest first.
std::vector<std::string> Monate(const std::vector<TAnruf>& anrufe);
// One sum per provider of the priced calls, by name; a call the carrier could not price
// counts its own cost there.
std::vector<TSumme> SummenJeAnbieter(const std::vector<TAnruf>& anrufe);
// The sums added up (no provider name).
TSumme Gesamtsumme(const std::vector<TSumme>& summen);

} // namespace brisomat
