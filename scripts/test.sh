#!/usr/bin/env bash
# Builds BELTRIX with its tests and runs the whole test suite: once in the release build, then
# once more built with AddressSanitizer and UndefinedBehaviorSanitizer; then the Windows build
# (beltrix.exe, beltrix-calc.exe, the zip and the MSI) and its tests under Wine, against the
# release build. On a new machine the Windows part first builds Qt for Windows from Debian's
# source (scripts/build-qt-windows.sh, about half an hour on two cores, then cached).
#   BELTRIX_SKIP_WINDOWS=1 scripts/test.sh   the Linux builds only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
for preset in default sanitize; do
    echo "== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
if [ -n "${BELTRIX_SKIP_WINDOWS:-}" ]; then
    echo "== windows build skipped (BELTRIX_SKIP_WINDOWS is set)"
    exit 0
fi
echo "== windows build"
qt=$(scripts/build-qt-windows.sh)
cmake --preset windows -DBELTRIX_QT_WINDOWS_PREFIX="$qt" \
    -DBELTRIX_LIBCSV_SOURCE="$(scripts/library-source.sh libcsv)" \
    -DBELTRIX_UTF8PROC_SOURCE="$(scripts/library-source.sh utf8proc)"
cmake --build --preset windows
ctest --preset windows
