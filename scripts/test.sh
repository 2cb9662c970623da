#!/usr/bin/env bash
# Builds BELTRIX with its tests and runs the whole test suite: once in the release build, then
# once more built with AddressSanitizer and UndefinedBehaviorSanitizer; then builds the engine
# and the command-line tools for Windows and tests them under Wine against the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
for preset in default sanitize windows; do
    echo "== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
