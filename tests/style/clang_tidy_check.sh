#!/usr/bin/env bash
# Every C++ source of the project that the build compiles passes the checks of .clang-tidy:
# lists each finding and fails if there is any. Generated sources (moc, resources) are left out.
#   usage: clang_tidy_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$(cd "$2" && pwd)
[ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build"; exit 2; }
jobs=$(nproc 2>/dev/null || echo 2)
output=$(run-clang-tidy -p "$build" -j "$jobs" -quiet \
    -extra-arg=-Wno-unknown-warning-option \
    "^$source/(calc|cli|ui|tools|bench|fuzz|tests)/" 2>&1)
status=$?
findings=$(printf '%s\n' "$output" | sed 's/\x1b\[[0-9;]*m//g' |
    grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' | sort -u)
if [ -n "$findings" ]; then
    printf '%s\n' "$findings"
    echo "clang-tidy: $(printf '%s\n' "$findings" | wc -l) findings"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    printf '%s\n' "$output" | tail -40
    echo "clang-tidy failed (status $status)"
    exit 1
fi
echo "clang-tidy: no findings"
