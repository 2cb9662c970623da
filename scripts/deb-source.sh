# Sourced by the scripts that build from Debian's source packages:
#   add_source_entries PACKAGE=VERSION
# adds a deb-src entry for every suite that has a deb entry, when apt cannot yet fetch that
# package's source, and updates apt's lists.

if ! declare -F as_root >/dev/null; then
    as_root() {
        if [ "$(id -u)" -eq 0 ]; then
            "$@"
        else
            sudo "$@"
        fi
    }
fi

add_source_entries() {
    local list=/etc/apt/sources.list.d/beltrix-deb-src.sources
    if apt-get source --print-uris "$1" >/dev/null 2>&1; then
        return 0
    fi
    local tmp
    tmp=$(mktemp)
    shopt -s nullglob
    for f in /etc/apt/sources.list.d/*.sources; do
        [ "$f" = "$list" ] && continue
        # deb822 stanzas: the same stanza with Types: deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \n]|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$f" >>"$tmp"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" |
            awk '{ printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3;
                   for (i = 4; i <= NF; i++) printf " %s", $i; printf "\n\n" }' >>"$tmp"
    done
    shopt -u nullglob
    as_root install -m 644 "$tmp" "$list"
    rm -f "$tmp"
    as_root apt-get update -qq
}
