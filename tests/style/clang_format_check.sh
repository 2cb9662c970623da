#!/usr/bin/env bash
# Every C++ source of the project is laid out as .clang-format says: lists each file that
# clang-format would change, with its first differences, and fails if there is any.
#   usage: clang_format_check.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o -path ./out -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ "${#files[@]}" -gt 0 ] || { echo "no C++ sources found"; exit 2; }
failed=0
for file in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "clang-format would change $file:"
        clang-format "$file" | diff -u "$file" - | sed -n '3,12p'
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "${#files[@]} files laid out as .clang-format says"
exit "$failed"
