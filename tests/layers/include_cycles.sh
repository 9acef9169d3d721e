#!/usr/bin/env bash
# Fails if the folders of scenes/, or the folders of game/events/ or of scenes/events/, include each other in a
# cycle, and names the folders that the cycles run through. A file directly in scenes/ counts as the folder "(top)",
# one directly in an events/ folder as the list of the kinds, "(list)". The folders of game/events/ that the include
# check leaves unchecked are left out here too.
# usage: include_cycles.sh SRC UNCHECKED_EVENT_FOLDERS
set -euo pipefail
mapfile -t unchecked < <(grep -v '^#' "$2")
cd "$1"
failed=0

# edges ROOT NAMELESS: "includer included" for each include from one folder of ROOT/ to another, both named as
# folders of ROOT/; a file directly in ROOT/ counts as the folder NAMELESS.
edges() {
    local root=$1 nameless=$2
    grep -rnE "^#include \"$root/" --include='*.hpp' --include='*.cpp' "$root" | awk -F: -v root="$root/" -v nameless="$nameless" '
        function folderOf(path,    rest) {
            rest = substr(path, length(root) + 1)
            return index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : nameless
        }
        {
            included = $3
            gsub(/^[^"]*"|"[^"]*$/, "", included)
            from = folderOf($1)
            to = folderOf(included)
            if (from != to) print from, to
        }' | sort -u
}

# refuseCycles ROOT NAMELESS [LEFT OUT...]: fails, naming them, if the folders of ROOT/ include each other in a cycle.
refuseCycles() {
    local root=$1 nameless=$2 graph loops
    shift 2
    graph=$(edges "$root" "$nameless" | awk -v out=" $* " 'index(out, " " $1 " ") == 0 && index(out, " " $2 " ") == 0')
    # tsort names the folders of each loop that it has to break to put the folders in order.
    loops=$(printf '%s\n' "$graph" | tsort 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' |
        sort -u || true)
    if [ -n "$loops" ]; then
        echo "FAILED: the folders of $root/ include each other in a cycle through:" $loops >&2
        failed=1
    fi
}

[ -d scenes ] && refuseCycles scenes "(top)"
[ -d scenes/events ] && refuseCycles scenes/events "(list)"
[ -d game/events ] && refuseCycles game/events "(list)" "${unchecked[@]}"
[ "$failed" -eq 0 ]
