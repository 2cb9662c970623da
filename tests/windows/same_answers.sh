#!/usr/bin/env bash
# The Windows build of beltrix-calc, run under Wine, gives byte for byte the answers of the Linux
# build: lists of requests of every calculator in every format, and whole tables.
#   same_answers.sh LINUX_BELTRIX_CALC WINE_COMMAND WINDOWS_BELTRIX_CALC
set -uo pipefail
linux=$1
wine=$2
windows=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    for d in 2002 2050 3500 3789 3900 3915 2024 x; do
        for i in $(seq -5 9 1000) 200.4 511.5 600abc 1E400 '&H7D2' -0 '1,000'; do
            echo "$d $i"
        done
        for s in -1 0 1 7 8 9 16 17 20 32 33; do
            for p in -1 0 1 24 25 47 48 49; do
                echo "$d slot $s port $p"
            done
        done
    done
} > "$work/dslam.txt"
{
    for v in $(seq -3 5 1000) 300.7 511.5 1E400 12abc '&H12C' '-32700' '99999'; do
        echo "vlan $v"
        echo "tag $v"
    done
    for s in $(seq -1 34); do
        for p in -1 0 1 24 25 48 49; do
            echo "slot $s $p"
        done
    done
    printf 'vln 1\n\n# comment\nslot 1\n\xC3\xA9 \x01\r\n'
} > "$work/ports.txt"

failed=0
compare() {
    local what=$1
    shift
    "$linux" "$@" < "$work/input" > "$work/linux.out" 2> "$work/linux.err"
    local linuxStatus=$?
    $wine "$windows" "$@" < "$work/input" > "$work/windows.out" 2> "$work/windows.err"
    local windowsStatus=$?
    if ! cmp -s "$work/linux.out" "$work/windows.out" || ! cmp -s "$work/linux.err" "$work/windows.err" ||
        [ "$linuxStatus" != "$windowsStatus" ]; then
        echo "DIFFERENT: $what ($*): exit $linuxStatus and $windowsStatus"
        diff "$work/linux.out" "$work/windows.out" | head -5
        diff "$work/linux.err" "$work/windows.err" | head -5
        failed=1
    else
        echo "same: $what ($*), $(wc -l < "$work/linux.out") lines"
    fi
}

for format in "" --csv --json; do
    cp "$work/dslam.txt" "$work/input"
    compare "a list" $format dslam
    cp "$work/ports.txt" "$work/input"
    compare "a list" $format port48
    compare "a list" $format port24
    : > "$work/input"
    compare "a table" $format table port24
    compare "a table" $format table dslam 3900
    compare "one request" $format dslam 3500 slot 20 port 17
    compare "one request" $format port48 vlan 896
done
exit $failed
