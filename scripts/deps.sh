#!/usr/bin/env bash
# deps.sh [run|test|fuzz]: installs the Debian 12 packages that are missing for building and
# running the two programs (run, the default), for the tests and benchmarks as well (test),
# or for the fuzz targets (fuzz). As a normal user it asks sudo, or names what is missing.
set -euo pipefail
# librsvg2-bin draws the program's icon sizes from its SVG at build time; qt6-translations-l10n
# holds Qt's own texts in German; QtKeychain reaches the desktop's secret store through
# libsecret, which it loads at run time. The call log's SQLite driver is a Qt plugin.
run=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev libgl-dev
    librsvg2-bin qt6-svg-dev qt6-translations-l10n qtkeychain-qt6-dev libsecret-1-0
    libqt6sql6-sqlite)
# lhasa and jlha-utils (with its Java runtime) check the lh5 codec against other archivers;
# python3 serves the update check's test answers; the package tools check the .deb; the
# German locale shows that decimals keep their point under a decimal comma; chromium
# shows the user manual's pages; a private session bus with gnome-keyring is the secret store
# the password test writes to.
test=(ccache libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth lhasa jlha-utils openssl
    python3 desktop-file-utils appstream lintian dpkg-dev file locales chromium dbus gnome-keyring)
fuzz=(clang libclang-rt-14-dev)
case ${1:-run} in
run) packages=("${run[@]}") ;;
test) packages=("${run[@]}" "${test[@]}") ;;
fuzz) packages=(cmake ninja-build "${run[@]}" "${fuzz[@]}") ;;
*) echo "usage: scripts/deps.sh [run|test|fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=()
if ((EUID != 0)); then
    if ((${#missing[@]})) && ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them as root: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    # Quiet: apt's progress lines would bury the build's own output.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends -o Dpkg::Progress-Fancy=0 "${missing[@]}" >/dev/null
fi
if [[ ${1:-run} == test ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen ||
        echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
fi
