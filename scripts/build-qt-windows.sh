#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, MinGW-w64) from Debian's own qtbase source package, the
# same Qt version that the Linux build uses, into a cache folder outside the build tree, and prints
# that folder. Only what BELTRIX needs is built: Core, Gui, Widgets, the Windows platform plugin
# and the styles.
#
# The cache is keyed by Qt's version and by a digest of this script's build options, so changing
# an option builds afresh. A cache counts only when the stamp file written after a complete
# install is there and names the same key; anything else is removed and built again.
#   scripts/build-qt-windows.sh          prints the Qt prefix, building it first when needed
#   scripts/build-qt-windows.sh --where  prints where the Qt prefix is or would be, building nothing
#   BELTRIX_QT_WINDOWS_CACHE=DIR ...     keeps the cache under DIR instead of
#                                        ${XDG_CACHE_HOME:-~/.cache}/beltrix/qt-windows
# Progress goes to standard error; each step's full output goes to a log file named on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

say() { echo "build-qt-windows: $*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# The options. Everything that decides what comes out is in this list (and the toolchain file),
# and the cache key is taken from them.
toolchain=$root/cmake/mingw-w64-x86_64.cmake
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Qt's own copies of the third-party libraries, built in: nothing to ship beside the program.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_icu=OFF
    # What BELTRIX does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_vulkan=OFF
    # Debian's source leaves out the wintab.h header that tablet events need.
    -DFEATURE_tabletevent=OFF
    # Qt 6.4's Windows platform plugin does not compile without OpenGL, so it stays on (as
    # dynamic OpenGL, loaded only if something asks for it).
    -DFEATURE_opengl=ON
)

# Which qtbase Debian's Linux build uses: the source package of the installed qt6-base-dev.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$qt_version" ]; then
    say "qt6-base-dev is not installed (scripts/install-deps.sh run installs it)"
    exit 2
fi
upstream=${qt_version%%+*}
upstream=${upstream%%-*}
key=$(printf '%s\n' "$qt_version" "${qt_options[@]}" | cat - "$toolchain" | sha256sum | cut -c1-12)
cache=${BELTRIX_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/beltrix/qt-windows}
prefix=$cache/qt-$upstream-$key
stamp=$prefix/.beltrix-complete
if [ "${1:-}" = --where ]; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$cache"

# Two builds at once (a test run and a package build) would trample each other.
exec 8>"$cache/.lock"
flock 8

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$qt_version $key" ] &&
    [ -x "$prefix/bin/qt-cmake" ] && [ -f "$prefix/lib/libQt6Widgets.a" ] &&
    [ -f "$prefix/plugins/platforms/libqwindows.a" ]; then
    echo "$prefix"
    exit 0
fi

# Anything else under this key is a build that did not finish: start again.
rm -rf "$prefix"
work=$cache/work-$upstream-$key
rm -rf "$work"
mkdir -p "$work"
logs=$work/logs
mkdir -p "$logs"

step() {
    local name=$1
    shift
    local log=$logs/$name.log
    say "$name (log: $log)"
    if ! "$@" >"$log" 2>&1; then
        say "FAILED at step '$name'; the last lines of $log:"
        tail -n 25 "$log" >&2
        say "full log: $log"
        exit 1
    fi
}

. scripts/deb-source.sh # the working folder is the project's, from the top of this script
step sources add_source_entries "qt6-base=$qt_version"

fetch_source() {
    cd "$work"
    apt-get source --only-source "qt6-base=$qt_version"
}
step source fetch_source
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -z "$src" ]; then
    say "FAILED at step 'source': no qt6-base folder in $work; see $logs/source.log"
    exit 1
fi

step configure cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}"
step build cmake --build "$work/build" --parallel "$(nproc)"
step install cmake --install "$work/build"

echo "$qt_version $key" >"$stamp"
rm -rf "$work"
# Builds under other versions or options are not used again.
find "$cache" -mindepth 1 -maxdepth 1 -type d -name 'qt-*' ! -path "$prefix" -exec rm -rf {} +
say "Qt $upstream for Windows is in $prefix"
echo "$prefix"
