// LZHDecode against Debian's lhasa on the same lh5 streams: 10 MiB of tariff-like text as
// jlha compressed it, and 10 MiB of random bytes as LZHEncode compressed it. Each decoding
// benchmark also reports lhasa's throughput (whole process, `lhasa -pq` on the archive,
// fastest of five runs, so the most in its favour) and the ratio ours / lhasa. Throughputs are MB/s
// of expanded bytes per CPU second (user + system), which on an idle machine equals wall time for
// these single-threaded programs. Process benchmarks report CPU time as their manual time.
#include "container/lh5_format.hpp"
#include "container/lzh.hpp"
#include "data/files.hpp"

#include "../tests/container/lha_archive.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace brisomat;
namespace fs = std::filesystem;

constexpr std::size_t Groesse = 10 << 20;
constexpr int LhasaLaeufe = 5;

// Lines shaped like the provider stream: ids, names, prefixes, billing increments, bands.
std::string Tariftext() {
    static const char* const namen[] = {"Telefix",   "Sparfon", "01012 Call", "Blitztel",
                                        "Klartarif", "Rufnetz", "Weitsprech", "Tarifo"};
    std::mt19937 zufall(42);
    std::string text;
    for (int zeile = 0; text.size() < Groesse; ++zeile) {
        const unsigned z = zufall();
        text += std::to_string(zeile % 300) + "#" + namen[z % 8] + "#010" +
                std::to_string(10 + z % 90) + "#" + (z % 3 ? "60#60" : "1#1") + "#0" +
                std::to_string(z % 9) + "08#0." + std::to_string(100 + z % 900) + "#" +
                std::to_string(8 + z % 10) + "18#0.0" + std::to_string(z % 97) + "#1824#0.03" +
                std::to_string(z % 7) + "#\r\n";
    }
    text.resize(Groesse);
    return text;
}

std::string Zufall() {
    std::mt19937_64 zufall(9);
    std::string s(Groesse, '\0');
    for (std::size_t i = 0; i < s.size(); i += 8) {
        const std::uint64_t w = zufall();
        for (int k = 0; k < 8; ++k)
            s[i + k] = static_cast<char>(w >> (8 * k));
    }
    return s;
}

// Files of the run; on tmpfs when there is one, so writing the output costs no disk time.
const fs::path Ordner = [] {
    const fs::path basis = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    fs::path o = basis / ("brisomat_lzh_bench_" + std::to_string(::getpid()));
    fs::create_directories(o);
    return o;
}();

// The work folder goes when the program ends.
const struct TAufraeumen {
    ~TAufraeumen() {
        std::error_code fehler;
        fs::remove_all(Ordner, fehler);
    }
} Aufraeumen;

struct TFall {
    std::string Original;
    std::string Komprimat; // size field + lh5 bit stream
    std::string Archiv;    // path of the single-member LHA archive
    std::string Fehler;
};

TFall Fall(const std::string& name, std::string original, bool mitJlha) {
    TFall f;
    f.Original = std::move(original);
    f.Archiv = (Ordner / (name + ".lzh")).string();
    if (mitJlha) {
        DateiErsetzen((Ordner / (name + ".txt")).string(), f.Original);
        const std::string befehl = "cd '" + Ordner.string() + "' && /usr/bin/jlha ao5 '" +
                                   f.Archiv + "' " + name + ".txt > /dev/null 2>&1";
        const auto mitglied = std::system(befehl.c_str()) == 0
                                  ? lha::ErstesMitglied(DateiLesen(f.Archiv).value_or(""))
                                  : std::nullopt;
        if (!mitglied || mitglied->Methode != "-lh5-") {
            f.Fehler = "jlha (Debian package jlha-utils) failed";
            return f;
        }
        lha::LEAnhaengen(f.Komprimat, static_cast<std::uint32_t>(f.Original.size()), 4);
        f.Komprimat += mitglied->Daten;
    } else {
        f.Komprimat = LZHEncode(f.Original);
        DateiErsetzen(
            f.Archiv,
            lha::Lh5Archiv(std::string_view(f.Komprimat).substr(lh5::GroessenFeld), f.Original));
    }
    DateiErsetzen(f.Archiv + ".l5", f.Komprimat);
    return f;
}

const TFall& Text() {
    static const TFall f = Fall("text", Tariftext(), true);
    return f;
}
const TFall& Zufallsdaten() {
    static const TFall f = Fall("random", Zufall(), false);
    return f;
}

// CPU seconds (user + system) the command's processes used; -1 when it fails. CPU time,
// not wall time, so that other work on the machine does not decide the comparison.
double Sekunden(const std::string& befehl) {
    const auto cpu = [] {
        rusage r{};
        ::getrusage(RUSAGE_CHILDREN, &r);
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec +
               (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    const double vorher = cpu();
    if (std::system(befehl.c_str()) != 0)
        return -1;
    return cpu() - vorher;
}

// CPU seconds of this process.
double ProzessSekunden() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// lhasa's whole-process throughput in MB/s (its fastest of five runs, the figure most in its
// favour), its output going where
// brisomat-cli's goes: a file in the work folder, or /dev/null. 0 when it fails.
double LhasaMBs(const TFall& f, const std::string& ziel) {
    std::vector<double> zeiten;
    for (int i = 0; i < LhasaLaeufe; ++i)
        zeiten.push_back(Sekunden("/usr/bin/lhasa -pq '" + f.Archiv + "' > '" + ziel + "'"));
    const double schnellste = *std::min_element(zeiten.begin(), zeiten.end());
    return schnellste > 0 ? f.Original.size() / schnellste / 1e6 : 0;
}

std::string CliPfad() {
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brisomat-cli")
        .string();
}

// Counters: lhasa writing a file like brisomat-cli does (the ratio's base), lhasa writing to
// /dev/null, ours, and the ratio.
void Vergleich(benchmark::State& state, const TFall& f, double eigeneMBs) {
    static std::map<const TFall*, std::pair<double, double>> lhasa;
    if (!lhasa.count(&f))
        lhasa[&f] = {LhasaMBs(f, (Ordner / "lhasa.out").string()), LhasaMBs(f, "/dev/null")};
    const auto [datei, nirgends] = lhasa[&f];
    state.counters["lhasa_file_MBps"] = datei;
    state.counters["lhasa_devnull_MBps"] = nirgends;
    state.counters["ours_MBps"] = eigeneMBs;
    state.counters["ratio"] = datei > 0 ? eigeneMBs / datei : 0;
    state.counters["compressed_pct"] = 100.0 * f.Komprimat.size() / f.Original.size();
}

void LZHDecodeInProcess(benchmark::State& state, const TFall& f) {
    if (!f.Fehler.empty()) {
        state.SkipWithError(f.Fehler.c_str());
        return;
    }
    std::string ziel;
    ziel.reserve(f.Original.size());
    double sekunden = 0;
    for (auto _ : state) {
        ziel.clear();
        const double start = ProzessSekunden();
        LZHDecode(f.Komprimat, ziel);
        sekunden += ProzessSekunden() - start;
        benchmark::DoNotOptimize(ziel.data());
    }
    if (ziel != f.Original)
        state.SkipWithError("LZHDecode gave other bytes");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Original.size()));
    Vergleich(state, f, state.iterations() * f.Original.size() / sekunden / 1e6);
}

// brisomat-cli lzh-decode as a whole process, output to a file in the work folder: written
// by the command itself (OUT, replaced atomically) or streamed to standard output (OUT "-").
void LZHDecodeProcess(benchmark::State& state, const TFall& f, bool stdout) {
    if (!f.Fehler.empty()) {
        state.SkipWithError(f.Fehler.c_str());
        return;
    }
    const std::string aus = (Ordner / "aus.bin").string();
    const std::string befehl = "'" + CliPfad() + "' lzh-decode '" + f.Archiv + ".l5' " +
                               (stdout ? "- > '" + aus + "'" : "'" + aus + "'");
    double sekunden = 0;
    for (auto _ : state) {
        const double s = Sekunden(befehl);
        if (s < 0) {
            state.SkipWithError("brisomat-cli lzh-decode failed");
            return;
        }
        state.SetIterationTime(s);
        sekunden += s;
    }
    if (DateiLesen(aus) != f.Original)
        state.SkipWithError("brisomat-cli gave other bytes");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Original.size()));
    Vergleich(state, f, state.iterations() * f.Original.size() / sekunden / 1e6);
}

void LhasaProcess(benchmark::State& state, const TFall& f) {
    if (!f.Fehler.empty()) {
        state.SkipWithError(f.Fehler.c_str());
        return;
    }
    for (auto _ : state) {
        const double s = Sekunden("/usr/bin/lhasa -pq '" + f.Archiv + "' > /dev/null");
        if (s < 0) {
            state.SkipWithError("lhasa (Debian package lhasa) failed");
            return;
        }
        state.SetIterationTime(s);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Original.size()));
}

void BM_LZHDecodeText(benchmark::State& s) {
    LZHDecodeInProcess(s, Text());
}
void BM_LZHDecodeRandom(benchmark::State& s) {
    LZHDecodeInProcess(s, Zufallsdaten());
}
void BM_CliLzhDecodeText(benchmark::State& s) {
    LZHDecodeProcess(s, Text(), false);
}
void BM_CliLzhDecodeStdoutText(benchmark::State& s) {
    LZHDecodeProcess(s, Text(), true);
}
void BM_CliLzhDecodeRandom(benchmark::State& s) {
    LZHDecodeProcess(s, Zufallsdaten(), false);
}
void BM_CliLzhDecodeStdoutRandom(benchmark::State& s) {
    LZHDecodeProcess(s, Zufallsdaten(), true);
}
void BM_LhasaText(benchmark::State& s) {
    LhasaProcess(s, Text());
}
void BM_LhasaRandom(benchmark::State& s) {
    LhasaProcess(s, Zufallsdaten());
}

void BM_LZHEncodeText(benchmark::State& state) {
    const std::string& text = Text().Original;
    for (auto _ : state)
        benchmark::DoNotOptimize(LZHEncode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_LZHDecodeText)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LZHDecodeRandom)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CliLzhDecodeText)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_CliLzhDecodeRandom)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_CliLzhDecodeStdoutText)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_CliLzhDecodeStdoutRandom)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
BENCHMARK(BM_LhasaText)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_LhasaRandom)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_LZHEncodeText)->Unit(benchmark::kMillisecond);

} // namespace
