#!/usr/bin/env bash
# Prints the folder of libcsv's source, the same version as Debian's libcsv-dev, for the Windows
# build, which compiles it with MinGW-w64. The first run fetches it with apt-get source into
# ${BELTRIX_LIBCSV_CACHE:-~/.cache/beltrix/libcsv}, adding deb-src entries to apt if need be.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/deb-source.sh"
version=3.0.3+dfsg-6
cache=${BELTRIX_LIBCSV_CACHE:-$HOME/.cache/beltrix/libcsv}
folder=$cache/libcsv-$version
if [ ! -f "$folder/.beltrix-complete" ]; then
    rm -rf "$folder" "$cache/fetch"
    mkdir -p "$cache/fetch"
    add_source_entries "libcsv=$version" >&2
    (cd "$cache/fetch" && apt-get source --only-source "libcsv=$version" >&2) || {
        echo "libcsv-source.sh: apt-get source libcsv=$version failed" >&2
        exit 1
    }
    source_dir=$(find "$cache/fetch" -maxdepth 1 -mindepth 1 -type d -name 'libcsv-*' | head -n 1)
    [ -f "$source_dir/libcsv.c" ] || { echo "libcsv-source.sh: no libcsv.c in the source" >&2; exit 1; }
    mv "$source_dir" "$folder"
    rm -rf "$cache/fetch"
    touch "$folder/.beltrix-complete"
fi
echo "$folder"
