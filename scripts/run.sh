#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the bundled sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" -DBRISOMAT_BENCH=OFF
cd "$top/build" # Vorwahl.dat and the phone book are read from the current folder
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): start the window with 'xvfb-run -a $top/build/brisomat'; the loaded providers meanwhile:"
    exec ./brisomat-cli providers
fi
exec ./brisomat
