#!/usr/bin/env bash
# Draws the folders of src/ and their order as docs/images/house.svg: the layers, the folders of game/ and scenes/
# bottom first as cmake/game_folders.txt and cmake/scenes_folders.txt list them, and the kinds of event over their
# core in game/events/ and scenes/events/. Run it again when a folder comes, goes or moves.
#
#   tools/house_picture.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t game < <(grep -v '^#' cmake/game_folders.txt)
mapfile -t scenes < <(grep -v '^#' cmake/scenes_folders.txt)
unchecked=" $({ grep -v '^#' cmake/unchecked_event_folders.txt || true; } | tr '\n' ' ') "
kinds() { find "src/$1/events" -mindepth 1 -maxdepth 1 -type d ! -name core -printf '%f\n' | sort; }

readonly step=32 high=26 column=300 gameX=40 scenesX=380 eventsX=740
readonly top=160 bottom=$((160 + 17 * 32))

box() { # x y width fill text [dashed]
    local dash=${6:+ stroke-dasharray=\"5 3\"}
    printf '<rect x="%s" y="%s" width="%s" height="%s" rx="5" fill="%s" stroke="#33475b"%s/>\n' "$1" "$2" "$3" "$high" "$4" "$dash"
    printf '<text x="%s" y="%s" text-anchor="middle">%s</text>\n' $(($1 + $3 / 2)) $(($2 + 18)) "$5"
}
label() { printf '<text x="%s" y="%s" class="%s">%s</text>\n' "$1" "$2" "$3" "$4"; }
arrow() { printf '<line x1="%s" y1="%s" x2="%s" y2="%s" class="arrow"/>\n' "$1" "$2" "$3" "$4"; }

# folderColumn X FILL NAMES...: the folders bottom first, the first at the foot of the column.
folderColumn() {
    local x=$1 fill=$2 i=0
    shift 2
    for name in "$@"; do
        local colour=$fill
        [ "$name" = events ] && colour="#ffd9a8"
        box "$x" $((bottom - step * (i + 1))) "$column" "$colour" "$name"
        i=$((i + 1))
    done
}

# eventsPanel Y LAYER: the kinds of event of LAYER/events over their core, dashed where the check leaves them be.
eventsPanel() {
    local y=$1 layer=$2 i=0 names
    mapfile -t names < <(kinds "$layer")
    label "$eventsX" "$y" heading "$layer/events/"
    for name in "${names[@]}"; do
        local x=$((eventsX + (i % 4) * 142)) row=$((y + 14 + (i / 4) * step))
        if [ "$layer" = game ] && [[ $unchecked == *" $name "* ]]; then
            box "$x" "$row" 134 "#fff1df" "$name" dashed
        else
            box "$x" "$row" 134 "#ffd9a8" "$name"
        fi
        i=$((i + 1))
    done
    local coreY=$((y + 14 + ((i + 3) / 4) * step + 18))
    for slot in 0 1 2 3; do arrow $((eventsX + 67 + slot * 142)) $((coreY - 16)) $((eventsX + 67 + slot * 142)) $((coreY - 2)); done
    box "$eventsX" "$coreY" 560 "#ffc27a" "core/: what every kind shares"
    echo $((coreY + high))
}

{
    cat <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="1340" height="800" viewBox="0 0 1340 800" font-family="DejaVu Sans, sans-serif" font-size="14" fill="#1d2b38">
<style>.heading{font-size:17px;font-weight:bold}.note{font-size:13px;fill:#4a5d70}.arrow{stroke:#33475b;stroke-width:2;marker-end:url(#down)}</style>
<defs><marker id="down" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="6" markerHeight="6" orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="#33475b"/></marker></defs>
<rect width="1340" height="800" fill="#ffffff"/>
EOF
    label 40 36 heading "The house: every folder includes only itself and what stands below it"
    label 40 58 note "The folders of game/ and of scenes/ bottom first, as cmake/game_folders.txt and cmake/scenes_folders.txt list them;"
    label 40 76 note "scenes/ sees every folder of game/. cmake/check_includes.sh refuses an include that points up, or from one"
    label 40 94 note "kind of event into another."
    box "$scenesX" 104 "$column" "#e4e4ea" "app"
    label "$gameX" 148 heading "game/"
    label "$scenesX" 148 heading "scenes/"
    folderColumn "$gameX" "#d6e8fb" "${game[@]}"
    folderColumn "$scenesX" "#d9f2dc" "${scenes[@]}"
    box "$gameX" $((bottom + 12)) 145 "#e4e4ea" "platform"
    box $((gameX + 155)) $((bottom + 12)) 145 "#e4e4ea" "kits"
    box "$scenesX" $((bottom + 12)) "$column" "#e4e4ea" "art"
    box "$gameX" $((bottom + 12 + step + 6)) $((scenesX + column - gameX)) "#e4e4ea" "engine"
    arrow $((scenesX - 4)) $((top + 13)) $((gameX + column + 4)) $((top + 13))
    next=$(eventsPanel 148 scenes | tail -1)
    eventsPanel 148 scenes | head -n -1
    last=$(eventsPanel $((next + 50)) game | tail -1)
    eventsPanel $((next + 50)) game | head -n -1
    label "$eventsX" $((last + 34)) note "A kind includes core, itself and the folders below events/, and never"
    label "$eventsX" $((last + 52)) note "another kind; core includes no kind, and only the list of kinds beside it does."
    if [ "$unchecked" != "  " ]; then
        label "$eventsX" $((last + 76)) note "Dashed: a folder of game/events that the check leaves be until its kinds"
        label "$eventsX" $((last + 94)) note "are pulled apart (cmake/unchecked_event_folders.txt)."
    fi
    echo '</svg>'
} >docs/images/house.svg
