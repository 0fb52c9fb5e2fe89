// Blowfish ECB decryption in memory, in 16 KiB buffers like `openssl speed -bytes 16384`.
// Also runs OpenSSL's own figure once and reports the ratio (target: 0.8 or more).
#include "container/blowfish.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace brisomat;

constexpr std::size_t Puffergroesse = 16384;

// `openssl speed` for bf-ecb decryption of 16 KiB blocks, in MB/s; 0 when it cannot run.
double OpenSslMBs() {
    FILE* aus = ::popen("openssl speed -provider legacy -provider default -decrypt -evp bf-ecb "
                        "-seconds 3 -bytes 16384 -mr 2>/dev/null",
                        "r");
    if (!aus)
        return 0;
    double bytesProSekunde = 0;
    char zeile[512];
    while (std::fgets(zeile, sizeof zeile, aus)) {
        const std::string z = zeile;
        // "+F:<n>:BF-ECB:<bytes per second>"
        if (z.rfind("+F:", 0) == 0)
            bytesProSekunde = std::stod(z.substr(z.rfind(':') + 1));
    }
    ::pclose(aus);
    return bytesProSekunde / 1e6;
}

void BM_BlowfishDecryptEcb(benchmark::State& state) {
    TBlowfish z;
    BlowfishKey(z, "Schl\xfcssel f\xfcr den Benchmark");
    std::string puffer(Puffergroesse, 'x');
    for (auto _ : state) {
        BlowfishDecryptEcb(z, puffer);
        benchmark::DoNotOptimize(puffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * puffer.size()));
}

// The container's path: key schedule, every block and the padding, on a 1 MiB payload.
void BM_BlowfishDecryptStream(benchmark::State& state) {
    std::string verschluesselt(1 << 20, 'p');
    BlowfishEncryptStream(verschluesselt, "Schl\xfcssel");
    for (auto _ : state) {
        std::string puffer = verschluesselt;
        BlowfishDecryptStream(puffer, "Schl\xfcssel");
        benchmark::DoNotOptimize(puffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * verschluesselt.size()));
}

void BM_OpenSslSpeedBfEcbDecrypt(benchmark::State& state) {
    double mbs = 0;
    for (auto _ : state)
        mbs = OpenSslMBs();
    state.counters["openssl_MBps"] = mbs;
}

BENCHMARK(BM_BlowfishDecryptEcb)->MinTime(2.0);
BENCHMARK(BM_BlowfishDecryptStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslSpeedBfEcbDecrypt)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
