// The zone detection over an area-code list of 5,000 lines: a code missing from the list
// (the whole list is searched), a Region 50 code at its end, a mobile code, and a foreign
// code against the 226 countries of the sample size.
#include "dialing/zone_detection.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace brisomat;

constexpr int Eintraege = 5000;
constexpr int Nahbereich = 40;

TVorwahlliste GrosseListe() {
    TVorwahlliste liste{std::to_string(Nahbereich)};
    for (int i = 0; i < Eintraege - 1; ++i)
        liste.push_back("0" + std::to_string(20000 + i) + " Ort " + std::to_string(i));
    return liste;
}

TAusland VieleLaender() {
    TAusland laender;
    for (int i = 0; i < 226; ++i) {
        TLand land;
        land.Vorwahl = "00" + std::to_string(200 + i);
        land.Name = "Land " + std::to_string(i);
        laender.Laender.push_back(land);
    }
    return laender;
}

void BM_Zonenerkennung(benchmark::State& state, const char* code) {
    const TVorwahlliste liste = GrosseListe();
    const TAusland laender = VieleLaender();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZoneErmitteln(code, "0561", liste, laender));
}

} // namespace

BENCHMARK_CAPTURE(BM_Zonenerkennung, nicht_in_der_Liste, "0721");
BENCHMARK_CAPTURE(BM_Zonenerkennung, Region50_am_Ende, "024998");
BENCHMARK_CAPTURE(BM_Zonenerkennung, Mobil, "0171");
BENCHMARK_CAPTURE(BM_Zonenerkennung, Ausland, "00425");
