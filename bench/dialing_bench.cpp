// The zone detection over an area-code list of 5,000 lines: a code missing from the list
// (the whole list is searched), a Region 50 code at its end, a mobile code, and a foreign
// code against the 226 countries of the sample size; and a modem that sends 20 MB without
// a line end in serial-sized pieces, which must cost time in proportion to the bytes.
#include "dialing/call_states.hpp"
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

// 20 MB of junk without a line end, then a result code, read 4 KiB at a time.
void BM_ModemOhneZeilenende(benchmark::State& state) {
    constexpr std::size_t Gesamt = 20 * 1000 * 1000;
    const std::string stueck(4096, 'x');
    for (auto _ : state) {
        TModemZeilen zeilen;
        for (std::size_t n = 0; n < Gesamt; n += stueck.size())
            benchmark::DoNotOptimize(zeilen.Anfuegen(stueck));
        benchmark::DoNotOptimize(zeilen.Anfuegen("\r\nOK\r\n"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Gesamt));
}

} // namespace

BENCHMARK(BM_ModemOhneZeilenende)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Zonenerkennung, nicht_in_der_Liste, "0721");
BENCHMARK_CAPTURE(BM_Zonenerkennung, Region50_am_Ende, "024998");
BENCHMARK_CAPTURE(BM_Zonenerkennung, Mobil, "0171");
BENCHMARK_CAPTURE(BM_Zonenerkennung, Ausland, "00425");
