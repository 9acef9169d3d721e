#!/usr/bin/env bash
# Runs the include-cycle test over small trees, and fails unless it refuses exactly the trees whose folders include
# each other in a cycle, naming those folders.
# usage: include_cycles_test.sh INCLUDE_CYCLES
set -euo pipefail
cycles=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
echo "rally" >"$tree/unchecked.txt"
failures=0

# expect VERDICT NAMED FILE:INCLUDE...: the test accepts or refuses a tree of those files, each including its header,
# and when it refuses, its message names NAMED.
expect() {
    local verdict=$1 named=$2 message
    shift 2
    rm -rf "$tree/src"
    for source in "$@"; do
        mkdir -p "$tree/src/$(dirname "${source%%:*}")"
        echo "#include \"${source#*:}\"" >>"$tree/src/${source%%:*}"
    done
    if message=$("$cycles" "$tree/src" "$tree/unchecked.txt" 2>&1); then
        [ "$verdict" = accepted ] || { echo "FAILED: accepted $*" >&2; failures=$((failures + 1)); }
    elif [ "$verdict" = accepted ] || [[ $message != *"$named"* ]]; then
        echo "FAILED: refused $* with: $message" >&2
        failures=$((failures + 1))
    fi
}

# Folders in a line, the upper one also reaching the one below its neighbour.
expect accepted "" scenes/shell/a.cpp:scenes/data/b.hpp scenes/home/a.cpp:scenes/shell/b.hpp \
    scenes/home/b.cpp:scenes/data/c.hpp scenes/scenes.cpp:scenes/home/a.hpp
# Three folders of scenes/ in a ring, and a fourth outside it.
expect refused "scenes/ include each other in a cycle through: garage home shell" \
    scenes/shell/a.cpp:scenes/home/b.hpp scenes/home/b.cpp:scenes/garage/c.hpp \
    scenes/garage/c.cpp:scenes/shell/a.hpp scenes/data/d.cpp:scenes/shell/a.hpp
# A folder that includes the registration of them all.
expect refused "(top) shell" scenes/shell/a.cpp:scenes/scenes.hpp scenes/scenes.cpp:scenes/shell/a.hpp
# Two kinds of event that include each other, and a kind and the core that reaches back into it.
expect refused "scenes/events/ include each other in a cycle through: christmas stunt" \
    scenes/events/stunt/a.cpp:scenes/events/christmas/b.hpp scenes/events/christmas/b.cpp:scenes/events/stunt/a.hpp
expect refused "game/events/ include each other in a cycle through: core parade" \
    game/events/parade/a.cpp:game/events/core/b.hpp game/events/core/b.cpp:game/events/parade/a.hpp
# The list of the kinds, directly in events/, that a kind reaches back into.
expect refused "(list) parade" game/events/parade/a.cpp:game/events/b.hpp game/events/b.cpp:game/events/parade/a.hpp
# A ring through a folder of game/events that is not checked yet is left to the list.
expect accepted "" game/events/parade/a.cpp:game/events/rally/b.hpp game/events/rally/b.cpp:game/events/parade/a.hpp

[ "$failures" -eq 0 ]
