#!/usr/bin/env bash
# Installs the Debian 12 packages that BELTRIX needs, when they are missing; quick and silent
# when everything is there. Run as root, or as a user with sudo.
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh windows  that, and what the Windows build needs
#   scripts/install-deps.sh test   all of these, and what the test suite needs
set -euo pipefail

build=(cmake ninja-build g++ qt6-base-dev nlohmann-json3-dev libcsv-dev libutf8proc-dev fonts-liberation fonts-wine)
# The real-window check drives the program on a virtual X display; the locale proves that
# numbers keep "." as the decimal point under a desktop that uses ","; clang brings libFuzzer;
# the packaging tests validate the desktop entry and metainfo, build the Debian package and
# have lintian check it; jq runs the command-line examples of the README and the man page;
# the Windows build's tests run its programs and its installer under Wine.
testing=(libgtest-dev locales xvfb xauth openbox x11-utils xdotool xclip imagemagick
    clang clang-format clang-tidy libclang-rt-14-dev valgrind desktop-file-utils appstream dpkg-dev file lintian jq
    googletest wine wine64 icoutils)
# The Windows build: MinGW-w64, Qt's source package (apt-get source needs dpkg-dev; Qt's build
# runs perl), GoogleTest's source for the engine's tests, and wixl for the installer.
windows=(g++-mingw-w64-x86-64-posix dpkg-dev perl googletest wixl)

case "${1:-run}" in
run) packages=("${build[@]}") ;;
windows) packages=("${build[@]}" "${windows[@]}") ;;
test) packages=("${build[@]}" "${windows[@]}" "${testing[@]}") ;;
*)
    echo "usage: scripts/install-deps.sh [run|windows|test]" >&2
    exit 2
    ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

if [ "${1:-run}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
        echo "note: could not generate de_DE.UTF-8; the decimal-point locale test will be skipped"
fi
