#!/usr/bin/env bash
# Runs the beltrix-calc examples shown in the README and in the man page, each "$ command" line
# in bash with the built beltrix-calc first on the PATH, and compares what it prints with the
# lines the page shows under it.
#   examples_check.sh BINDIR README.md beltrix-calc.1.in
set -uo pipefail
bindir=$1
readme=$2
manpage=$3
export PATH="$bindir:$PATH"
export LC_ALL=C.UTF-8

# The first ```sh block of the README's beltrix-calc section.
readme_examples() {
    awk '/^## beltrix-calc/ { section = 1 }
         section && /^```sh$/ { inside = 1; next }
         inside && /^```$/ { exit }
         inside' "$readme"
}

# The .nf block of the man page's EXAMPLES, with roff's escapes undone.
man_examples() {
    awk '/^\.SH EXAMPLES/ { section = 1 }
         section && /^\.nf$/ { inside = 1; next }
         inside && /^\.fi$/ { exit }
         inside' "$manpage" | sed -e 's/\\-/-/g' -e 's/\\\\/\\/g'
}

failures=0
examples=0

run_example() {
    local command=$1 expected=$2 actual
    examples=$((examples + 1))
    actual=$(bash -c "$command" 2>/dev/null; printf x)
    actual=${actual%x}
    if [ "$actual" != "$expected" ]; then
        failures=$((failures + 1))
        echo "FAILED ($where): \$ $command"
        diff <(printf '%s' "$expected") <(printf '%s' "$actual") | sed 's/^/    /'
    fi
}

check() {
    local command="" expected="" line
    while IFS= read -r line || [ -n "$line" ]; do
        if [[ $line == '$ '* ]]; then
            [ -n "$command" ] && run_example "$command" "$expected"
            command=${line#'$ '}
            expected=""
        else
            expected+="$line"$'\n'
        fi
    done
    [ -n "$command" ] && run_example "$command" "$expected"
}

where=README
check < <(readme_examples)
readme_count=$examples
where="man page"
check < <(man_examples)

if [ "$readme_count" -eq 0 ] || [ "$examples" -eq "$readme_count" ]; then
    echo "no examples found in the README or the man page"
    exit 1
fi
echo "$examples examples run, $failures failed"
[ "$failures" -eq 0 ]
