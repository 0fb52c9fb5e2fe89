// Recomputing the rate table for 1,000 selected providers (domestic, real time), against
// pricing the same calls without building the table.
#include "ratetable/rate_table.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/compiled_tariff.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace brisomat;

const TFesteUhr Jetzt{TZeitpunkt{2026, 12, 16, 10, 55, 30}};

TDatenbestand TausendAnbieter() {
    std::vector<TAnbieterDaten> liste;
    for (int n = 1; n <= 1000; ++n) {
        TAnbieterDaten d;
        d.Nummer = n;
        d.Name = "Anbieter " + std::to_string(n);
        d.Netzvorwahl = "010" + std::to_string(10 + n % 90);
        d.Aktiv = true;
        const std::string band =
            "01#0008#0.0" + std::to_string(1 + n % 9) + "#0818#0.05#1824#0.03#";
        d.Tarife.assign(TarifzeilenFestnetz, TTarife{n % 2 ? "60#1" : "60#60", "", band, band, ""});
        liste.push_back(std::move(d));
    }
    TDatenbestand daten;
    daten.Festnetz = TFestnetzAnbieter(std::move(liste));
    DatenbestandUebersetzen(daten); // as loading the data does
    return daten;
}

TTabellenEingaben Eingaben() {
    TTabellenEingaben e;
    e.Tarifbereich = 3;
    e.Stunde = 10;
    e.Dauer = 601;
    e.EchtzeitBox = true;
    return e;
}

void BM_Tabelle_1000Anbieter(benchmark::State& state) {
    const TDatenbestand daten = TausendAnbieter();
    for (auto _ : state) {
        TParameter par;
        TTabelle t = TabelleBerechnen(Eingaben(), par, 8, daten, Jetzt);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_Tabelle_1000Anbieter)->Unit(benchmark::kMicrosecond);

// The same 1,000 calls priced alone: what the table adds is copying, formatting and sorting.
void BM_NurKosten_1000Anbieter(benchmark::State& state) {
    const TDatenbestand daten = TausendAnbieter();
    TParameter par;
    par.Tarifindex = 2;
    par.Dauer = 601;
    for (auto _ : state) {
        double summe = 0;
        for (int i = 0; i < daten.Festnetz.Count(); ++i)
            summe += KostenInland("10:55:30", par, daten.Festnetz.Eintrag(i), Jetzt);
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_NurKosten_1000Anbieter)->Unit(benchmark::kMicrosecond);

} // namespace
