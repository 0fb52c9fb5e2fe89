#!/usr/bin/env bash
# Speed of the data file container: lh5 expansion against lhasa (in-process and whole
# process), unscrambling 100 MiB in memory, Blowfish ECB decryption against OpenSSL.
# usage: scripts/bench-container.sh [BUILD_DIR]   (needs jlha-utils, lhasa, openssl)
# The build folder is its own (default build-bench), so the GUI switch set here never
# lands in the cache of build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DBRISOMAT_GUI=OFF -DBRISOMAT_BENCH=ON -DBRISOMAT_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target brisomat-cli container_lzh_bench container_scrambler_bench \
    container_blowfish_bench -j2
for b in container_lzh_bench container_scrambler_bench container_blowfish_bench; do
    echo "== $b"
    "$build/bench/$b" --benchmark_counters_tabular=true
done
