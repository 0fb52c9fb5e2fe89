#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: lintian finds no error,
# the desktop entry and the AppStream metadata are valid.
# usage: scripts/package-check.sh [BUILD_DIR]   (the folder must be built)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
echo "== desktop entry"
desktop-file-validate "$top/packaging/example.brisomat.Brisomat.desktop"
echo "== AppStream metadata"
appstreamcli validate --no-net "$top/packaging/example.brisomat.Brisomat.metainfo.xml"
echo "== Debian package"
rm -rf "$build/package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/package.log" ||
    { cat "$build/package.log" >&2; exit 1; }
deb=$(echo "$build"/package/brisomat_*.deb)
dpkg-deb --field "$deb" Package Version Depends
lintian --fail-on error --display-level '>=warning' "$deb"
echo "$deb: lintian found no error"
