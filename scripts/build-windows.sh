#!/usr/bin/env bash
# Builds the Windows packages: build/windows/BELTRIX-<version>-win64.zip and .msi, with
# beltrix.exe (the window, one self-contained file) and beltrix-calc.exe. The first run also
# builds Qt for Windows from Debian's source (scripts/build-qt-windows.sh), which takes about
# twenty minutes on two cores; later runs reuse it. The Windows build runs the Linux build's
# picture packer, so that is built first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
qt=$(scripts/build-qt-windows.sh)
cmake --preset default >/dev/null
cmake --build --preset default --target beltrix-picture-pack
cmake --preset windows -DBELTRIX_QT_WINDOWS_PREFIX="$qt" \
    -DBELTRIX_LIBCSV_SOURCE="$(scripts/library-source.sh libcsv)" \
    -DBELTRIX_UTF8PROC_SOURCE="$(scripts/library-source.sh utf8proc)"
cmake --build --preset windows --target windows_packages
ls -l build/windows/BELTRIX-*-win64.zip build/windows/BELTRIX-*-win64.msi
