#!/usr/bin/env bash
# beltrix-calc against an awk one-liner doing the same 48-port arithmetic, on the same file of a
# million "DSLAM_VLAN INNER_VLAN" lines (DSLAM VLANs of 48-port DSLAMs, inner VLANs 128 to 895),
# in the same run: rounds alternate between the programs, and each gets the median of its
# elapsed times. Output goes to /dev/null; the file is read from the page cache.
#   bench/cli_vs_awk.sh [BELTRIX_CALC] [ROUNDS]
set -euo pipefail
calc=${1:-build/default/cli/beltrix-calc}
rounds=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
    srand(1)
    n = 0
    for (v = 2002; v <= 2023; ++v) dslam[n++] = v
    dslam[n++] = 2025; dslam[n++] = 2027
    for (v = 2050; v <= 2078; ++v) dslam[n++] = v
    for (i = 0; i < 1000000; ++i) print dslam[int(rand() * n)], 128 + int(rand() * 768)
}' > "$work/requests.txt"
cat "$work/requests.txt" > /dev/null

# Seconds, elapsed, of one run.
elapsed() {
    local TIMEFORMAT=%R
    { time "$@" < "$work/requests.txt" > /dev/null 2>&1; } 2>&1
}

oneliner='{tb=$2-127; s=int(tb/48)+1; p=tb%48; if(p==0){p=48;s--} print $1,$2,tb,s,p}'
: > "$work/times"
for round in $(seq "$rounds"); do
    echo "awk $(elapsed awk "$oneliner")" >> "$work/times"
    echo "text $(elapsed "$calc" dslam)" >> "$work/times"
    echo "csv $(elapsed "$calc" --csv dslam)" >> "$work/times"
    echo "json $(elapsed "$calc" --json dslam)" >> "$work/times"
done
sort -k1,1 -k2,2n "$work/times" | awk -v rounds="$rounds" '
    { t[$1, ++n[$1]] = $2 }
    END {
        awk = t["awk", int((rounds + 1) / 2)]
        printf "%-5s %8s %8s\n", "", "median", "x awk"
        split("awk text csv json", names, " ")
        for (i = 1; i <= 4; ++i) {
            m = t[names[i], int((rounds + 1) / 2)]
            printf "%-5s %7.3fs %8.2f\n", names[i], m, m / awk
        }
    }'
