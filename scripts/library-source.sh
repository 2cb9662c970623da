#!/usr/bin/env bash
# Prints the folder of a C library's source, the same version as Debian's -dev package, for the
# Windows build, which compiles it with MinGW-w64:
#   scripts/library-source.sh libcsv     the lists' reader (libcsv-dev)
#   scripts/library-source.sh utf8proc   folding text for finding (libutf8proc-dev)
# The first run fetches it with apt-get source into ${BELTRIX_LIBRARY_CACHE:-~/.cache/beltrix},
# adding deb-src entries to apt if need be.
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/deb-source.sh"
case "${1:-}" in
libcsv) version=3.0.3+dfsg-6 marker=libcsv.c ;;
utf8proc) version=2.8.0-1 marker=utf8proc.c ;;
*)
    echo "usage: scripts/library-source.sh {libcsv|utf8proc}" >&2
    exit 2
    ;;
esac
name=$1
cache=${BELTRIX_LIBRARY_CACHE:-$HOME/.cache/beltrix}/$name
folder=$cache/$name-$version
if [ ! -f "$folder/.beltrix-complete" ]; then
    rm -rf "$folder" "$cache/fetch"
    mkdir -p "$cache/fetch"
    add_source_entries "$name=$version" >&2
    (cd "$cache/fetch" && apt-get source --only-source "$name=$version" >&2) || {
        echo "library-source.sh: apt-get source $name=$version failed" >&2
        exit 1
    }
    source_dir=$(find "$cache/fetch" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -n 1)
    [ -f "$source_dir/$marker" ] || { echo "library-source.sh: no $marker in the source" >&2; exit 1; }
    mv "$source_dir" "$folder"
    rm -rf "$cache/fetch"
    touch "$folder/.beltrix-complete"
fi
echo "$folder"
