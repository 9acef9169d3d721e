#!/usr/bin/env bash
# Runs the real game in a window on a virtual display, and works it with real mouse and key events.
# usage: window_test.sh GAME
set -euo pipefail
game=$1
[ -n "${KERBSIDE_VIRTUAL_DISPLAY:-}" ] ||
    KERBSIDE_VIRTUAL_DISPLAY=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1400x900x24" "$0" "$@"
unset WAYLAND_DISPLAY
export ALSOFT_DRIVERS=null LC_ALL=C.UTF-8

profile=$(mktemp -d)
# The game may still be writing its profile as it dies: wait for it before the profile goes.
trap 'kill $(jobs -p) 2>/dev/null || true; wait || true; rm -rf "$profile"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refuses WHAT COMMAND...: the command must fail with exactly one line.
refuses() {
    local output
    if output=$("${@:2}" 2>&1); then fail "$1 was accepted"; fi
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "$1 gave more than one line: $output"
}

# until_logged COUNT EVENT COMMAND...: repeats the command until the event has been logged that often.
until_logged() {
    for _ in $(seq 600); do
        [ "$(grep -c "\"$2\"" "$profile/analytics.jsonl")" -ge "$1" ] && return
        "${@:3}"
        sleep 0.5
    done
    fail "never saw $2"
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

refuses "an unknown option" "$game" --no-such-option
refuses "an unwritable profile" "$game" --profile /proc/kerbside
refuses "having no display" env -u DISPLAY "$game" --profile "$profile"

"$game" --profile "$profile" --size 800x450 &
game_pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Kerbside$')
refuses "a second game on the profile" "$game" --profile "$profile"

# colours_shown: how many colours the window's pixels hold, read from the display itself.
colours_shown() {
    xwd -silent -id "$window" | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
field = struct.unpack(">25I", data[:100])
size, colours, width, height, row, bits = field[0], field[19], field[4], field[5], field[12], field[11]
image = data[size + 12 * colours:]
step = bits // 8
print(len({image[y * row + x * step:y * row + (x + 1) * step] for y in range(height) for x in range(width)}))'
}
# The game's picture reaches the window: the title's street, not an empty or single-coloured one.
for _ in $(seq 120); do
    [ "$(colours_shown)" -ge 2000 ] && break
    sleep 0.5
done
[ "$(colours_shown)" -ge 2000 ] || fail "the window shows $(colours_shown) colours, not the game's picture"

# The click finds the privacy popup's button only if the layout has followed the new size. A window taller than 4:3
# shows the game at 4:3 between bars: 480 x 360 here, 247 pixels down, where the popup stands lower than in 16:9.
xdotool windowsize --sync "$window" 480 854 windowfocus "$window"
until_logged 1 cmp_flag click 370 492
# The back key leads from the home screen to the title, which counts as another start.
until_logged 2 app_open xdotool key Escape

# A new player drives the first lesson: the mouse for the screens and the accelerator, keys for the rest.
kill "$game_pid" && wait "$game_pid" || true
rm -rf "$profile" && mkdir "$profile"
"$game" --profile "$profile" --size 640x360 &
game_pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Kerbside$')
xdotool windowfocus "$window"
press() { xdotool key --window "$window" "$@"; }
logged() { grep -q "$1" "$profile/analytics.jsonl"; }

until_logged 1 cmp_flag click 494 262
# The first day's popup starts the lesson, and Enter passes the pages of its intro.
until_logged 1 display_level_intro click 433 240
# The belt's key answers once the intro is passed and the controls are up.
until_logged 1 seatbelt press Return b

# Half power in the first lesson: five seconds of it and two of brake bring the bus to the children's bay.
xdotool keydown --window "$window" w
sleep 5
xdotool keyup --window "$window" w keydown --window "$window" s
sleep 2
xdotool keyup --window "$window" s
# Edging on with the accelerator alone, while the assist takes the bus into each of the other bays.
for _ in $(seq 60); do
    logged '"end_reason","win"' && break
    xdotool mousemove --window "$window" 600 300 mousedown 1
    sleep 1.2
    xdotool mouseup 1
    sleep 1
done
logged '"end_reason","win"' || fail "the lesson was not won"
logged '"star_count",3' || fail "the lesson was won with fewer than three stars"
# Next, on the results, leads to the second lesson.
second='display_level_intro.*\["level",2\]'
for _ in $(seq 60); do
    logged "$second" && break
    press Return
    sleep 0.5
done
logged "$second" || fail "Next did not lead to the second lesson"
