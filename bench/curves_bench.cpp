// Who is cheapest over the call's length and by start time, for a thousand providers.
#include "curves/break_even.hpp"
#include "curves/hourly_cost.hpp"
#include "tariff/compiled_tariff.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace brisomat;

constexpr int Anbieterzahl = 1000;

// Per-minute, per-second and coarser blocks, prices changing at 8 and 18 o'clock, a fee on
// working days for some; every fortieth provider bills in time units.
TAnbieterDaten Anbieter(int nummer) {
    static constexpr std::array Takte{"60#1", "60#60", "1#1", "30#10", "60#15", "120#60"};
    TAnbieterDaten rec;
    rec.Nummer = nummer;
    rec.Name = "Netz " + std::to_string(nummer);
    const bool einheiten = nummer % 40 == 0;
    rec.Netzvorwahl = einheiten ? "01033" : "01" + std::to_string(1000 + nummer);
    const std::string cent = std::to_string(100 + nummer % 900);
    const std::string band = "01#0008#0.0" + cent + "#0818#0.1" + cent + "#1824#0.0" + cent + "#";
    const TTarife zeile = einheiten
                              ? TTarife{"0#0.06", "", "01#0024#90#", "01#0024#150#", ""}
                              : TTarife{Takte[static_cast<std::size_t>(nummer) % Takte.size()],
                                        nummer % 3 == 0 ? "0.02#1" : "", band, band, ""};
    rec.Tarife.assign(TarifzeilenFestnetz, zeile);
    return rec;
}

const TDatenbestand& Daten() {
    static const TDatenbestand daten = [] {
        TDatenbestand d;
        std::vector<TAnbieterDaten> anbieter;
        for (int i = 1; i <= Anbieterzahl; ++i)
            anbieter.push_back(Anbieter(i));
        d.Festnetz = TFestnetzAnbieter(std::move(anbieter));
        DatenbestandUebersetzen(d); // as loading the data does
        return d;
    }();
    return daten;
}

std::vector<int> Alle() {
    std::vector<int> alle(Anbieterzahl);
    for (int i = 0; i < Anbieterzahl; ++i)
        alle[static_cast<std::size_t>(i)] = i;
    return alle;
}

const TFesteUhr Uhr(TZeitpunkt{2026, 12, 16, 12, 0, 0});

// The break-even intervals up to an hour from 17:45: the call runs into the evening price.
void BreakEvenThousandProvidersOneHour(benchmark::State& state) {
    TVerlaufsAnfrage anfrage;
    anfrage.Tarifbereich = 3;
    anfrage.Zeit = "17:45:00";
    const std::vector<int> alle = Alle();
    for (auto _ : state) {
        const TVerlaufsAuswahl auswahl =
            VerlaeufeBerechnen(anfrage, alle, VerlaufVorgabeSekunden, Daten(), Uhr);
        benchmark::DoNotOptimize(Gewinnzonen(auswahl.Verlaeufe));
    }
}
BENCHMARK(BreakEvenThousandProvidersOneHour)->Unit(benchmark::kMillisecond);

// A ten-minute call at each full hour.
void CostByHourThousandProviders(benchmark::State& state) {
    TVerlaufsAnfrage anfrage;
    anfrage.Tarifbereich = 3;
    const std::vector<int> alle = Alle();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KostenNachUhrzeit(anfrage, alle, 600, SchrittStunde, Daten(), Uhr));
}
BENCHMARK(CostByHourThousandProviders)->Unit(benchmark::kMillisecond);

} // namespace
