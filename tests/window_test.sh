#!/usr/bin/env bash
# Runs the real game in a window on a virtual display, and works it with real mouse and key events.
# usage: window_test.sh GAME
set -euo pipefail
game=$1
[ -n "${KERBSIDE_VIRTUAL_DISPLAY:-}" ] ||
    KERBSIDE_VIRTUAL_DISPLAY=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1400x900x24" "$0" "$@"
unset WAYLAND_DISPLAY
export ALSOFT_DRIVERS=null

profile=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$profile"' EXIT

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
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Kerbside$')
refuses "a second game on the profile" "$game" --profile "$profile"

# The click finds the privacy popup's button only if the layout has followed the new size.
xdotool windowsize --sync "$window" 640 360 windowfocus "$window"
until_logged 1 cmp_flag click 494 262
# The back key leads from the home screen to the title, which counts as another start.
until_logged 2 app_open xdotool key Escape
