#!/usr/bin/env bash
# Installs what building and running need, builds the two programs (no tests, benchmarks
# or fuzz targets), and starts the program on the bundled sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
"$top/scripts/build.sh" "$top/build" -DBRISOMAT_TESTS=OFF -DBRISOMAT_BENCH=OFF -DBRISOMAT_FUZZ=OFF
cd "$top/build" # the program keeps its settings and phone book beside itself here
# A first start selects every sample provider, so the table shows something at once.
[[ -f Kalvino.ini ]] || cp "$top/data/Kalvino.ini" Kalvino.ini
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec ./brisomat
fi

# No desktop session: the rate table for a long-distance call starting now, in the terminal.
now=$(date '+%Y-%m-%d %H:%M:%S')
case $(date -d "$now" +%u) in
6 | 7) day="weekend (Wochenende)" ;;
*) day="working day (Werktag)" ;;
esac
echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set); the window needs a desktop session."
echo "Rate table for a call starting now ($now): zone Ferngespräche, day type $day,"
echo "hour $(date -d "$now" +%-H), duration 0:10:01, every sample provider; cheapest first."
echo
# The CLI separates columns by TAB; here they are padded to line up. Widths count
# characters, not the bytes of UTF-8.
./brisomat-cli --now "$now" --ini Kalvino.ini table --realtime --zone 3 --select ini |
    LC_ALL=C awk -F '\t' '
        function breite(text) { gsub(/[\200-\277]/, "", text); return length(text) }
        { zeilen[NR] = $0; for (i = 1; i <= NF; ++i) if (breite($i) > w[i]) w[i] = breite($i) }
        END {
            for (n = 1; n <= NR; ++n) {
                k = split(zeilen[n], f, "\t"); line = ""
                for (i = 1; i <= k; ++i) {
                    pad = i < k ? w[i] - breite(f[i]) + 2 : 0
                    line = line f[i] sprintf("%" pad "s", "")
                }
                print line
            }
        }'
