#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given time, one after the
# other, starting from a seed corpus of real containers packed from the sample streams.
# usage: scripts/fuzz.sh SECONDS [TARGET...]   (build folder: $FUZZ_BUILD, default build-fuzz)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
((${#targets[@]})) || targets=(fuzz_zbstreams fuzz_zbstreams_scrambled fuzz_lzhdecode fuzz_lzh_roundtrip
    fuzz_ini fuzz_vorwahlliste fuzz_adressbuch fuzz_datenbestand)
build=${FUZZ_BUILD:-$top/build-fuzz}
"$top/scripts/deps.sh" fuzz

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DBRISOMAT_FUZZ=ON -DBRISOMAT_GUI=OFF \
    -DBRISOMAT_BENCH=OFF -DBRISOMAT_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target brisomat-cli "${targets[@]}" -j2

# Seeds: the sample streams packed in every form, unscrambled and scrambled, as bare lh5
# payloads, and as the three streams of the data file separated by 0x1E.
cli=$build/brisomat-cli
seeds=$build/seeds
mkdir -p "$seeds/scrambled" "$seeds/plain" "$seeds/lzh" "$seeds/streams"
{ cat "$top/data/Anbieter.txt"; printf '\036'; cat "$top/data/Internet.txt"; printf '\036'
  cat "$top/data/Laender.txt"; } >"$seeds/streams/sample"
streams=()
for f in "$top"/data/*.txt; do
    streams+=("$(basename "$f" .txt)=$f")
    "$cli" lzh-encode "$f" "$seeds/lzh/$(basename "$f" .txt)"
done
for form in "" "--stored"; do
    for key in "" "Fuzz"; do
        name=packed${form}${key:+-key}
        "$cli" pack -o "$seeds/scrambled/$name" $form ${key:+--encrypt $key} "${streams[@]}"
        "$cli" unscramble --key provider "$seeds/scrambled/$name" "$seeds/plain/$name"
    done
done

# The area-code list in both layouts and a small phone book.
mkdir -p "$seeds/vorwahl" "$seeds/adressbuch"
cp "$top/data/Vorwahl.txt" "$seeds/vorwahl/kompakt"
printf 'Ortsnetze\r\nx\r\ny\r\n0761\r\n0762 Ort\r\n\r\nRegion\r\n0721\r\n' >"$seeds/vorwahl/roh"
printf 'Hans\r\nMeier\r\n0561\r\n123\r\n#\r\n*\r\n\r\n\r\n\r\n#\r\nEva\nAbel\r\n' >"$seeds/adressbuch/buch"

for target in "${targets[@]}"; do
    case $target in
    fuzz_zbstreams) seed=$seeds/plain ;;
    fuzz_zbstreams_scrambled) seed=$seeds/scrambled ;;
    fuzz_lzhdecode) seed=$seeds/lzh ;;
    fuzz_lzh_roundtrip) seed=$top/data ;;
    fuzz_vorwahlliste) seed=$seeds/vorwahl ;;
    fuzz_adressbuch) seed=$seeds/adressbuch ;;
    fuzz_datenbestand) seed=$seeds/streams ;;
    fuzz_ini) seed=$top/data ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
    esac
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    touch "$build/$target.start"
    echo "== $target for ${seconds}s"
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$seed" 2>&1 | tee "$build/$target.log" | grep -E '^(#[0-9]+.*(DONE|INITED)|stat::|==|SUMMARY)' || true
    find "$artifacts" -type f -newer "$build/$target.start" | sed "s|^|finding: |"
done
