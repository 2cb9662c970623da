#!/usr/bin/env bash
# The Windows zip as an operator gets it: both programs, the README and the licence; each program
# one self-contained file that imports no DLL beyond Windows' own, carrying its version (and the
# window its icon); both run from a folder of their own (under Wine); and each package within the
# 15 MB an office mails around.
#
# usage: package_check.sh VERSION ZIP MSI OBJDUMP WINE_COMMAND WORK_FOLDER
set -euo pipefail
version=$1
zip=$2
msi=$3
objdump=$4
wine=$5
work=$6
rm -rf "$work"
mkdir -p "$work"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# The zip holds one folder with the four files.
package=$(basename "$zip" .zip)
cmake -E tar tf "$zip" | sed 's|/$||' | sort >"$work/contents.txt"
printf '%s\n' "$package" "$package/LICENSE.txt" "$package/README.txt" "$package/beltrix-calc.exe" \
    "$package/beltrix.exe" | sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/contents.txt" || fail "the zip holds other files"

# Unpacked into a folder whose name has a blank, as "Downloads\New folder" would.
mkdir -p "$work/any folder"
(cd "$work/any folder" && cmake -E tar xf "$zip")
unpacked=$work/any\ folder/$package

# Windows' own DLLs, and the C runtime that every Windows has (msvcrt.dll).
windows_dlls='^(advapi32|comdlg32|dwmapi|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|authz|netapi32|wtsapi32|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|dcomp|mpr|cfgmgr32|ntdll|crypt32|bcrypt|rpcrt4|secur32|opengl32|api-ms-win-[a-z0-9-]+)\.dll$'
for program in beltrix.exe beltrix-calc.exe; do
    file=$unpacked/$program
    "$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u \
        >"$work/$program.dlls"
    [ -s "$work/$program.dlls" ] || fail "$program: no import table read"
    others=$(grep -vE "$windows_dlls" "$work/$program.dlls" || true)
    if [ -n "$others" ]; then
        fail "$program imports DLLs that Windows does not have: $others"
    else
        echo "$program imports only Windows' own DLLs: $(tr '\n' ' ' <"$work/$program.dlls")"
    fi

    # The version resource's strings are UTF-16.
    strings -e l "$file" | grep -A 1 -x 'ProductVersion' | tail -n 1 >"$work/$program.version"
    [ "$(cat "$work/$program.version")" = "$version" ] ||
        fail "$program: the version resource says '$(cat "$work/$program.version")', not $version"
done
wrestool -l --type=14 "$unpacked/beltrix.exe" | grep -q . ||
    fail "beltrix.exe carries no icon in its resources"

# Both run from where they were unpacked, with nothing installed.
got=$(cd "$unpacked" && $wine beltrix.exe --version 2>&1 | tr -d '\r')
[ "$got" = "beltrix $version" ] || fail "beltrix.exe --version said: $got"
got=$(cd "$unpacked" && echo "vlan 300" | $wine beltrix-calc.exe port48 2>&1 | tr -d '\r')
grep -q 'slot 4' <<<"$got" || fail "beltrix-calc.exe answered vlan 300 with: $got"

for package_file in "$zip" "$msi"; do
    size=$(stat -c %s "$package_file")
    echo "$(basename "$package_file"): $size bytes"
    [ "$size" -le $((15 * 1000 * 1000)) ] || fail "$(basename "$package_file") is over 15 MB"
done
exit "$failed"
