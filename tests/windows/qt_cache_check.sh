#!/usr/bin/env bash
# scripts/build-qt-windows.sh trusts a cached Qt for Windows only when it is complete and was built
# with the same version and options; anything else is removed and built again, and a failed step
# is named with its log. Run against a cache folder of its own, with an apt-get that lets the
# source step fail at once, so that no real build starts.
#   usage: qt_cache_check.sh SCRIPT WORK_FOLDER
set -euo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"
export BELTRIX_QT_WINDOWS_CACHE=$work/cache
# apt-get: the source entries are there, and fetching the source fails.
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >>"$BELTRIX_FAKE_APT_LOG"
case "$*" in
*--print-uris*) exit 0 ;;
*) echo "E: Unable to find a source package (test)" >&2; exit 100 ;;
esac
FAKE
chmod +x "$work/bin/apt-get"
export PATH=$work/bin:$PATH
export BELTRIX_FAKE_APT_LOG=$work/apt.log

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

prefix=$("$script" --where)
case "$prefix" in
"$BELTRIX_QT_WINDOWS_CACHE"/qt-*) ;;
*) fail "--where printed '$prefix', not a folder of the cache" ;;
esac
stamp_line="$(dpkg-query -W -f='${Version}' qt6-base-dev) $(basename "$prefix" | sed 's/.*-//')"

complete_cache() { # the files a complete install has, and its stamp
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/plugins/platforms"
    touch "$prefix/lib/libQt6Widgets.a" "$prefix/plugins/platforms/libqwindows.a"
    printf '#!/bin/sh\n' >"$prefix/bin/qt-cmake"
    chmod +x "$prefix/bin/qt-cmake"
    echo "$stamp_line" >"$prefix/.beltrix-complete"
}

# A complete cache of the same version and options is used as it is.
complete_cache
rm -f "$BELTRIX_FAKE_APT_LOG"
got=$("$script" 2>"$work/err") || fail "a complete cache was not accepted: $(cat "$work/err")"
[ "$got" = "$prefix" ] || fail "a complete cache gave '$got', not $prefix"
[ ! -e "$BELTRIX_FAKE_APT_LOG" ] || fail "a complete cache was built again"
echo "complete cache: used as it is"

# A cache from other options (another stamp), and one that never finished (no stamp, or a
# missing library), are removed and built again; the failed step is named with its log.
for damage in "other options" "no stamp" "a missing library"; do
    complete_cache
    case "$damage" in
    "other options") echo "6.4.2+dfsg-10 000000000000" >"$prefix/.beltrix-complete" ;;
    "no stamp") rm "$prefix/.beltrix-complete" ;;
    "a missing library") rm "$prefix/lib/libQt6Widgets.a" ;;
    esac
    status=0
    "$script" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -ne 0 ] || fail "$damage: the script succeeded without building"
    [ ! -e "$prefix" ] || fail "$damage: the cached Qt was kept"
    grep -q "FAILED at step 'source'" "$work/err" || fail "$damage: the failed step is not named"
    log=$(sed -n 's/.*full log: //p' "$work/err")
    [ -f "$log" ] && grep -q 'Unable to find a source package' "$log" ||
        fail "$damage: the log '$log' does not hold the step's output"
    [ ! -s "$work/out" ] || fail "$damage: a prefix was printed after a failure"
    echo "$damage: rebuilt, and the failed step named with its log"
done
exit "$failed"
