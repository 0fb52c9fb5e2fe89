#!/usr/bin/env bash
# The installed programs on their installed data: `cmake --install` into a temporary
# prefix, then both programs started from another folder with a fresh HOME. The desktop
# program must find its data, keep its settings in the configuration folder, write
# nothing into the prefix, and save when SIGTERM ends it.
# usage: installed_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/brisomat bin/brisomat-cli share/brisomat/Anbieter.dat share/brisomat/Vorwahl.dat \
    share/applications/example.brisomat.Brisomat.desktop \
    share/metainfo/example.brisomat.Brisomat.metainfo.xml \
    share/icons/hicolor/scalable/apps/brisomat.svg \
    share/icons/hicolor/16x16/apps/brisomat.png share/icons/hicolor/256x256/apps/brisomat.png \
    share/man/man1/brisomat.1.gz share/man/man1/brisomat-cli.1.gz \
    share/doc/brisomat/copyright share/doc/brisomat/changelog.gz \
    share/doc/brisomat/handbuch/index.html share/doc/brisomat/handbuch/hauptfenster.png; do
    [[ -f $prefix/$f ]] || fail "not installed: $f"
done
find "$prefix" | sort >"$work/prefix-before"

mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
cli=$prefix/bin/brisomat-cli

count=$("$cli" providers | wc -l)
((count > 0)) || fail "brisomat-cli providers lists nothing on the installed data"
"$cli" --now "2026-12-14 10:00:00" table --zone 2 --hour 10 | grep -q $'\t' ||
    fail "brisomat-cli table computes nothing on the installed data"

# The zone detection reads the installed area codes: without them both codes would be
# long distance (3). 0561 is the bundled list's first near-zone entry, 05622 a Region 50 one.
for case in "0561 1" "05622 2"; do
    read -r code expected <<<"$case"
    zone_status=0
    zone=$("$cli" zone "$code" --own 030 2>"$work/zone.err") || zone_status=$?
    ((zone_status == 0)) || fail "brisomat-cli zone $code: exit $zone_status: $(cat "$work/zone.err")"
    [[ $zone == "$expected"$'\t0\t' ]] ||
        fail "brisomat-cli zone $code --own 030 printed '$zone', not zone $expected: bundled area codes not found"
done

# A first call logged before the desktop program ever ran: the log goes into the
# configuration folder, which does not exist yet.
"$cli" log add --start "2026-12-14 10:00:00" --dialled 0301234567 --seconds 60 >/dev/null \
    2>"$work/log.err" || fail "brisomat-cli log add on a fresh account: $(cat "$work/log.err")"
[[ -f $HOME/.config/Brisomat/Anrufe.sqlite ]] || fail "no call log in $HOME/.config/Brisomat"

# The desktop program, offscreen, ended by SIGTERM once it has its handlers.
QT_QPA_PLATFORM=offscreen "$prefix/bin/brisomat" 2>"$work/gui.err" &
pid=$!
caught=0
for _ in $(seq 600); do
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    if [[ -n $mask ]] && (((16#$mask & 0x4002) == 0x4002)); then
        caught=1
        break
    fi
    sleep 0.1
done
((caught)) || { kill -KILL "$pid" 2>/dev/null || true; fail "brisomat did not start"; }
sleep 1 # a moment to build and show the window
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "brisomat ended with $status: $(cat "$work/gui.err")"

ini=$HOME/.config/Brisomat/Kalvino.ini
[[ -f $ini ]] || fail "no settings in $HOME/.config/Brisomat"
flags=$(sed -n 's/^Festnetz=\([01]*\)\r\?$/\1/p' "$ini")
((${#flags} == count)) || fail "the settings hold '$flags' for $count providers: data not found"
find "$prefix" | sort | diff "$work/prefix-before" - >&2 || fail "the program wrote into the prefix"
echo "installed programs: ok ($count providers)"
