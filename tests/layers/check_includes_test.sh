#!/usr/bin/env bash
# Runs the include check over trees of one source each, and fails unless it refuses exactly the includes that
# point the wrong way.
# usage: check_includes_test.sh CHECK_INCLUDES
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# expect VERDICT FILE INCLUDE: the check accepts or refuses a tree whose only source is FILE, including INCLUDE.
expect() {
    local include=$3 verdict
    [[ $include == \<* ]] || include="\"$include\""
    rm -rf "$tree/src"
    mkdir -p "$tree/src/$(dirname "$2")"
    echo "#include $include" >"$tree/src/$2"
    if (cd "$tree/src" && "$check" >/dev/null); then verdict=accepted; else verdict=refused; fi
    if [ "$verdict" != "$1" ]; then
        echo "FAILED: $2 including $include was $verdict" >&2
        failures=$((failures + 1))
    fi
}

# Each folder of game/ sees itself and the folder before it, and not the one after it.
mapfile -t folders < <(grep -v '^#' "$(dirname "$check")/game_folders.txt")
[ ${#folders[@]} -eq 16 ] || { echo "FAILED: game_folders.txt names ${#folders[@]} folders" >&2; exit 1; }
for i in "${!folders[@]}"; do
    here=game/${folders[i]}
    expect accepted "$here/a.cpp" "$here/b.hpp"
    if [ "$i" -gt 0 ]; then expect accepted "$here/a.cpp" "game/${folders[i - 1]}/b.hpp"; fi
    if [ "$i" -lt $((${#folders[@]} - 1)) ]; then expect refused "$here/a.hpp" "game/${folders[i + 1]}/b.hpp"; fi
done

# The order itself, at the places where folders once reached up, and where the coming ones meet.
expect refused game/content/dialogs/a.cpp game/level/game_manager.hpp
expect refused game/vehicle/a.cpp game/level/game_manager.hpp
expect refused game/level/rules/a.cpp game/level_ui/ui_manager.hpp
expect accepted game/level_ui/a.cpp game/level/game_manager.hpp
expect refused game/level_ui/a.cpp game/hud/in_game_hud.hpp
expect refused game/hud/a.cpp game/results/level_end.hpp
expect refused game/results/a.cpp game/home/chapters.hpp
expect refused game/rewards/a.cpp game/offers/b.hpp
expect accepted game/garage/a.cpp game/open_world/b.hpp
expect accepted game/events/a.cpp game/results/interim_screen.hpp
expect refused game/events/a.cpp game/home/chapters.hpp
expect accepted game/devtools/a.cpp game/home/chapters.hpp
expect accepted scenes/a.cpp game/devtools/b.hpp
expect refused game/shell/a.cpp game/content/b.hpp
expect refused game/data/a.cpp scenes/scenes.hpp
# A folder of game/ that has no place in the order is refused whatever it includes.
expect refused game/minigames/a.cpp game/data/links.hpp

# Each folder of scenes/ sees itself and the folder before it, and not the one after it; scenes.cpp sees them all.
mapfile -t sceneFolders < <(grep -v '^#' "$(dirname "$check")/scenes_folders.txt")
for i in "${!sceneFolders[@]}"; do
    here=scenes/${sceneFolders[i]}
    expect accepted "$here/a.cpp" "$here/b.hpp"
    if [ "$i" -gt 0 ]; then expect accepted "$here/a.cpp" "scenes/${sceneFolders[i - 1]}/b.hpp"; fi
    if [ "$i" -lt $((${#sceneFolders[@]} - 1)) ]; then expect refused "$here/a.hpp" "scenes/${sceneFolders[i + 1]}/b.hpp"; fi
    expect refused "$here/a.cpp" scenes/scenes.hpp
done
expect accepted scenes/scenes.cpp "scenes/${sceneFolders[-1]}/b.hpp"
expect refused scenes/minigames/a.cpp scenes/shell/toolkit.hpp
# Where the folders of scenes/ once met in a cycle.
expect refused scenes/garage/a.cpp scenes/events/core/events.hpp
expect refused scenes/open_world/a.cpp scenes/events/seasonal/b.hpp
expect refused scenes/events/combo/a.cpp scenes/home/b.hpp
expect refused scenes/shell/a.cpp scenes/home/b.hpp
expect refused scenes/level_ui/a.cpp scenes/results/results.hpp

# A kind of event includes core, itself and the folders below events, and no other kind; core includes no kind.
# The list of the kinds, directly in events/, includes them, and neither a kind nor core includes it.
for events in game/events scenes/events; do
    expect accepted $events/stunt/a.cpp $events/core/b.hpp
    expect accepted $events/stunt/a.cpp $events/stunt/b.hpp
    expect accepted $events/core/a.cpp $events/core/b.hpp
    expect refused $events/parade/a.cpp $events/rally/b.hpp
    expect refused $events/core/a.cpp $events/rally/b.hpp
    expect accepted $events/a.cpp $events/rally/b.hpp
    expect refused $events/rally/a.cpp $events/kinds.hpp
    expect refused $events/core/a.cpp $events/kinds.hpp
done
expect refused scenes/events/christmas/a.cpp scenes/events/stunt/stunt.hpp
# A kind is the folder of its name in both trees: the scenes of one kind see the rules of their own and of core only.
expect accepted scenes/events/stunt/a.cpp game/events/stunt/b.hpp
expect accepted scenes/events/stunt/a.cpp game/events/core/b.hpp
expect refused scenes/events/parade/a.cpp game/events/rally/b.hpp
expect refused scenes/events/core/a.cpp game/events/rally/b.hpp
expect refused scenes/events/core/a.cpp game/events/kinds.hpp
expect refused scenes/events/rally/a.cpp game/events/kinds.hpp
expect accepted scenes/events/stunt/a.cpp scenes/results/b.hpp
# Outside the two events trees nothing includes a kind's folder, in either tree, but the file that registers the
# kinds; everything reaches them through core, and the list of the kinds stays where it is.
expect refused game/home/a.cpp game/events/stunt/b.hpp
expect refused game/devtools/a.cpp game/events/stunt/b.hpp
expect refused scenes/home/a.cpp scenes/events/seasonal/b.hpp
expect refused scenes/home/a.cpp game/events/bus_parking/b.hpp
expect refused scenes/devtools/a.cpp game/events/cop_bust/b.hpp
expect refused app/a.cpp scenes/events/stunt/b.hpp
expect accepted game/home/a.cpp game/events/core/menus/b.hpp
expect accepted scenes/home/a.cpp scenes/events/core/b.hpp
expect accepted scenes/scenes.cpp scenes/events/stunt/b.hpp
expect accepted scenes/scenes.cpp game/events/level_kinds.hpp
# The folders of game/events that are not checked yet may include each other.
mapfile -t unchecked < <(grep -v '^#' "$(dirname "$check")/unchecked_event_folders.txt")
if [ ${#unchecked[@]} -gt 0 ]; then
    expect accepted "game/events/${unchecked[0]}/a.cpp" game/events/rally/b.hpp
    expect accepted game/events/rally/a.cpp "game/events/${unchecked[0]}/b.hpp"
    expect refused "scenes/events/${unchecked[0]}/a.cpp" scenes/events/rally/b.hpp
fi
# Third-party headers stay in the folder that hides them.
expect refused game/level/a.cpp "<SDL.h>"
expect accepted engine/a.cpp "<SDL.h>"

[ "$failures" -eq 0 ]
