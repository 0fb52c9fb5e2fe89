// Start-up load of the provider data file, its tariffs compiled: the bundled sample, and a generated file with
// 1,000 providers and 250 countries. Reading the file's bytes alone is the baseline.
#include "build_paths.hpp"
#include "container/container_writer.hpp"
#include "container/scrambler.hpp"
#include "data/files.hpp"
#include "data/loader.hpp"
#include "tariff/compiled_tariff.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace brisomat;

// A fixed time for every load, so the day of the run cannot change what is measured.
const TFesteUhr Heute{TZeitpunkt{2026, 12, 16, 10, 0, 0}};

// Pads only below ten: 7 becomes "07", 42 stays "42". A number from 100 up would keep three
// digits, so callers pass n % 100 or a small product.
std::string Zweistellig(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// 1,000 provider blocks of 100 lines and a country stream with a zone default line per
// provider and zone, then 250 countries with eight provider lines each.
std::string GrosseDatei() {
    const int anbieter = 1000;
    std::string festnetz;
    for (int n = 1; n <= anbieter; ++n) {
        // The index is the line's position in the block. Entries left empty are still written as
        // bare line ends, which keeps every block exactly 100 lines long.
        std::vector<std::string> z(100);
        z[0] = std::to_string(n) + "#Anbieter " + std::to_string(n);
        // Yields 01010 to 01099, so the 1,000 providers share 90 prefixes; n = 95 gives "01015".
        z[1] = "010" + std::to_string(10 + n % 90);
        z[4] = "www.example.com";
        z[6] = z[7] = "0";
        z[12] = "100";
        z[19] = "20261201";
        for (int k = 0; k < 8; ++k) {
            z[13 + 10 * k] = "60#1";
            z[15 + 10 * k] = Zweistellig(n % 100) + "#0008#0.02#0818#0.05#1824#0.03#";
            z[16 + 10 * k] = Zweistellig(n % 100) + "#0024#0.02#";
        }
        for (const auto& zeile : z)
            festnetz += zeile + "\r\n";
    }
    std::string laender;
    // 6,000 lines that must come before the first country. Zone 3 and provider 107 give
    // "07#0024#0.23"; the two-digit identifier is the same as provider 7's.
    for (int zone = 0; zone < 6; ++zone)
        for (int n = 1; n <= anbieter; ++n)
            laender += Zweistellig(n % 100) + "#0024#0.2" + std::to_string(zone) + "\r\n";
    // This country, without provider lines of its own, makes up the 250 together with the 249 of
    // the loop, which starts at 1.
    laender += "0093#Welt 4#Afghanistan\r\n";
    for (int land = 1; land < 250; ++land) {
        laender +=
            "00" + std::to_string(100 + land) + "#Euro 2#Land " + std::to_string(land) + "\r\n";
        // Identifiers 03, 06 and so on up to 24.
        for (int p = 1; p <= 8; ++p)
            laender += Zweistellig(p * 3) + "#0024#0.15#/60#60\r\n";
    }
    laender += "Ende\r\n";
    std::string internet = "*\r\n";
    for (int n = 1; n <= 20; ++n)
        internet += std::to_string(n) +
                    "\r\nNetz\r\n\r\n0192\r\n0\r\n\r\n\r\n60#1\r\n0\r\n0\r\n0\r\n"
                    "\r\n\r\n\r\n01#0024#0.01#\r\n01#0024#0.01#\r\n0\r\n*\r\n";
    // Scrambling runs over the finished container, so it has to stay the last step.
    std::string bytes = ContainerSchreiben(
        {{"Anbieter", festnetz}, {"Internet", internet}, {"Laender", laender}}, true, "");
    ScrambleBuffer(bytes, StartschluesselAnbieter);
    return bytes;
}

const std::string& GrossePfad() {
    // Written on first use and then shared by both benchmarks of the large file. The name is
    // fixed, so a later run replaces the file.
    static const std::string pfad = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "brisomat-bench-gross.dat").string();
        DateiErsetzen(p, GrosseDatei());
        return p;
    }();
    return pfad;
}

const std::string MusterPfad = std::string(BRISOMAT_SAMPLE_DIR) + "/Anbieter.dat";

void BM_Musterdaten_Laden(benchmark::State& state) {
    for (auto _ : state) {
        // Loading and compiling are both timed, and so is destroying d at the end of each
        // iteration.
        TDatenbestand d = DatenbestandLaden(MusterPfad, Heute);
        DatenbestandUebersetzen(d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Musterdaten_Laden)->Unit(benchmark::kMillisecond);

void BM_Musterdaten_NurLesen(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DateiLesen(MusterPfad));
}
BENCHMARK(BM_Musterdaten_NurLesen)->Unit(benchmark::kMillisecond);

void BM_Gross_1000Anbieter_250Laender_Laden(benchmark::State& state) {
    // Fetched before the loop, so generating the file is not timed.
    const std::string& pfad = GrossePfad();
    for (auto _ : state) {
        TDatenbestand d = DatenbestandLaden(pfad, Heute);
        DatenbestandUebersetzen(d);
        // Keeps a file that loads only in part from passing as a fast result; the counts must
        // match those in GrosseDatei.
        if (d.Festnetz.Count() != 1000 || d.Laender.Laender.size() != 250)
            state.SkipWithError("generated file did not load");
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Gross_1000Anbieter_250Laender_Laden)->Unit(benchmark::kMillisecond);

void BM_Gross_NurLesen(benchmark::State& state) {
    const std::string& pfad = GrossePfad();
    for (auto _ : state)
        benchmark::DoNotOptimize(DateiLesen(pfad));
}
BENCHMARK(BM_Gross_NurLesen)->Unit(benchmark::kMillisecond);

// A fixed-network record as the generated file loads it: name, prefix, ten tariff lines
// with three bands on working days and one at weekends, its tariff compiled.
TAnbieterDaten Festnetzeintrag(int n) {
    TAnbieterDaten rec;
    rec.Nummer = n;
    rec.Name = "Anbieter " + std::to_string(n);
    rec.Netzvorwahl = "010" + std::to_string(10 + n % 90);
    const std::string kennung = Zweistellig(n % 100) + "#";
    // The Internet line stays empty. The others differ only in the night price: k = 2 gives 0.012.
    for (int k = 0; k < TarifzeilenFestnetz; ++k)
        rec.Tarife.push_back(k == TarifindexInternet
                                 ? TTarife{}
                                 : TTarife{"60#1", "0.049#1",
                                           kennung + "0008#0.0" + std::to_string(10 + k) +
                                               "#0818#0.05#1824#0.03#",
                                           kennung + "0024#0.02#", ""});
    rec.AuslandTakt = rec.Tarife[TarifindexFern].Takt;
    // Compiling reads the record, so it comes after the tariff lines and AuslandTakt are set.
    rec.Tarife.TarifwerteSetzen(TarifeUebersetzen(rec));
    return rec;
}

// One copy of a record out of the list, as every loop over GetDaten makes.
void BM_Anbieterkopie(benchmark::State& state) {
    // GetDaten takes the position in the list, here 0, not the provider number 7.
    const TFestnetzAnbieter liste(std::vector<TAnbieterDaten>{Festnetzeintrag(7)});
    for (auto _ : state) {
        TAnbieterDaten kopie = liste.GetDaten(0);
        benchmark::DoNotOptimize(kopie);
    }
}
BENCHMARK(BM_Anbieterkopie);

} // namespace
