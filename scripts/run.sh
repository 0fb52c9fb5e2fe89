#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the bundled sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build"
cd "$top/build" # Vorwahl.dat and the phone book are read from the current folder
# A first start selects every sample provider, so the table shows something at once.
[[ -f Kalvino.ini ]] || cp "$top/data/Kalvino.ini" Kalvino.ini
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set); the rate table for a call starting now follows. To see the window: xvfb-run -a $top/build/brisomat"
    exec ./brisomat-cli --ini Kalvino.ini table --realtime --select ini
fi
exec ./brisomat
