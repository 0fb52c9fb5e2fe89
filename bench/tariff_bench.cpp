// The cost functions under the rate table's and the evaluation's load.
#include "data/clock.hpp"
#include "data/model.hpp"
#include "data/text.hpp"
#include "tariff/call_cost.hpp"
#include "tariff/compiled_tariff.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace brisomat;

// Tariff lines as the sample data writes them: working days in three bands, weekends in
// one, a fee for working days only; every fiftieth provider bills in time units.
TTarife Tarifzeile(int nummer, int zone) {
    static constexpr std::array Takte{"60#1", "60#60", "1#1", "60#15", "30#1", "120#120"};
    static constexpr std::array Entgelte{"", "0.049#1", "0.05", "0.029#2", "0"};
    const std::string kennung = Zweistellig(std::to_string(nummer % 100)) + "#";
    if (nummer % 50 == 0)
        return {"0#0.12", "", kennung + "0007#240#0709#180#0918#120#1821#180#2124#240#",
                kennung + "0008#240#0824#180#", ""};
    const std::string cent = std::to_string(10 + (nummer * 7 + zone) % 90);
    return {Takte[static_cast<std::size_t>(nummer + zone) % Takte.size()],
            Entgelte[static_cast<std::size_t>(nummer) % Entgelte.size()],
            kennung + "0008#0.00" + cent + "#0818#0.01" + cent + "#1824#0.00" + cent + "#",
            kennung + "0024#0.00" + cent + "#", ""};
}

TAnbieterDaten Anbieter(int nummer) {
    TAnbieterDaten rec;
    rec.Nummer = nummer;
    rec.Name = "Anbieter " + std::to_string(nummer);
    rec.Netzvorwahl = nummer % 50 == 0 ? NetzvorwahlZeittakt : "010" + std::to_string(nummer);
    for (int k = 0; k < TarifzeilenFestnetz; ++k)
        rec.Tarife.push_back(k == TarifindexInternet ? TTarife{} : Tarifzeile(nummer, k));
    rec.AuslandTakt = rec.Tarife[TarifindexFern].Takt;
    return rec;
}

// One 10-minute long-distance call that runs from 9:55 into the next hour.
void BM_KostenInland_ZehnMinuten(benchmark::State& state) {
    TAnbieterDaten rec = Anbieter(4);
    rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec)); // as loading the data does
    const TFesteUhr uhr(TZeitpunkt{2026, 12, 16, 9, 55, 0});
    TParameter par;
    par.Tarifindex = TarifindexFern;
    par.Dauer = 600;
    for (auto _ : state)
        benchmark::DoNotOptimize(KostenInland("9:55:00", par, rec, uhr));
}
BENCHMARK(BM_KostenInland_ZehnMinuten);

// The evaluation's load: 1,000 providers × 24 hours × the nine tariff lines of the zones
// × two day types, a 10-minute call each.
void BM_KostenStunde_Auswertung(benchmark::State& state) {
    const TDatenbestand daten = [] {
        std::vector<TAnbieterDaten> liste;
        for (int nummer = 1; nummer <= 1000; ++nummer)
            liste.push_back(Anbieter(nummer));
        TDatenbestand d;
        d.Festnetz = TFestnetzAnbieter(std::move(liste));
        // As loading the data does: every record compiled once all are read.
        DatenbestandUebersetzen(d);
        return d;
    }();
    const TFestnetzAnbieter& liste = daten.Festnetz;
    constexpr std::array Tarifindizes{9, 0, 1, 2, 3, 4, 5, 6, 7};
    const bool mitKopie = state.range(0) != 0;
    TParameter par;
    par.Dauer = 600;
    for (auto _ : state) {
        double summe = 0;
        for (int tag = 0; tag < 2; ++tag) {
            par.Tag = tag;
            for (const int tarifindex : Tarifindizes) {
                par.Tarifindex = tarifindex;
                for (int stunde = 0; stunde < 24; ++stunde) {
                    par.Stunde = stunde;
                    for (int i = 0; i < liste.Count(); ++i)
                        summe += mitKopie ? KostenStunde(liste.GetDaten(i), par)
                                          : KostenStunde(liste.Eintrag(i), par);
                }
            }
        }
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * 2 * 9 * 24 * liste.Count());
}
// Argument 1: each record copied first, as a loop over GetDaten does.
BENCHMARK(BM_KostenStunde_Auswertung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
