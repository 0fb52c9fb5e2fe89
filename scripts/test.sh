#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer build, and runs every test
# of both; then builds the Debian package and checks it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
# The run command may have configured build/ without tests: switch them on again.
"$top/scripts/build.sh" "$top/build" -DBRISOMAT_TESTS=ON -DBRISOMAT_BENCH=ON
"$top/scripts/build.sh" "$top/build-asan" -DBRISOMAT_SANITIZE=ON -DBRISOMAT_TESTS=ON -DBRISOMAT_BENCH=OFF
export QT_QPA_PLATFORM=offscreen
status=0
echo "== normal build"
ctest --test-dir "$top/build" --output-on-failure -j2 --timeout 300 || status=1
echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp" \
    ctest --test-dir "$top/build-asan" --output-on-failure -j2 --timeout 600 || status=1
echo "== package"
"$top/scripts/package-check.sh" "$top/build" || status=1
exit $status
