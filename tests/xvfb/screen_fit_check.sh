#!/usr/bin/env bash
# Starts the real beltrix executable on a virtual screen of the given size with a window manager,
# at the given scale, and checks that the window's frame, title bar included, lies inside the
# screen; then uses the VLAN-based calculator from the keyboard alone (Tab to the DSLAM VLAN,
# 2002, Tab, 200, Enter) and reads the slot of the answer back through the clipboard.
#
# usage: screen_fit_check.sh <beltrix executable> WIDTHxHEIGHT SCALE [screenshot.png]
set -euo pipefail

. "$(dirname "$0")/desktop.sh"
run_on_virtual_desktop "$2" "$0" "$@"

beltrix=$1
size=$2
scale=$3
shot=${4:-$(mktemp --suffix=.png)}
screen_width=${size%x*}
screen_height=${size#*x}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL ($size at $scale): $*" >&2; exit 1; }
# Any other command that fails ends the check with its line, not in silence.
trap 'fail "line $LINENO: \"$BASH_COMMAND\" failed"' ERR

start_window_manager

unset QT_QPA_PLATFORM
QT_SCALE_FACTOR=$scale "$beltrix" >"$work/beltrix.log" 2>&1 &
app=$!
pids+=($app)

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) ||
    fail "the BELTRIX window did not appear"

# The frame: the window manager's extents around the client area (left right top bottom). A
# loaded machine (the sanitizer build) may be slow to frame the window, so they are waited for.
extents=""
for _ in $(seq 100); do
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    [ -n "$extents" ] && break
    sleep 0.1
done
[ -n "$extents" ] || fail "the window manager gives no frame extents"
read -r left right top bottom <<<"$extents"
sleep 1 # the window is fitted to the screen once its frame is known
client_geometry "$window"
frame_left=$((X - left))
frame_top=$((Y - top))
frame_right=$((X + WIDTH + right))
frame_bottom=$((Y + HEIGHT + bottom))
[ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 0 ] &&
    [ "$frame_right" -le "$screen_width" ] && [ "$frame_bottom" -le "$screen_height" ] ||
    fail "the frame spans ($frame_left,$frame_top)-($frame_right,$frame_bottom)"

# The keyboard alone: the focus starts in the 48-port VLAN field, and the DSLAM VLAN is the 22nd
# control after it in the tab order (the port calculator's fields and buttons, the sheet buttons
# and two banners come first); the slot of the answer follows the inner VLAN.
xdotool windowactivate --sync "$window" 2>/dev/null || true
for _ in $(seq 22); do xdotool key Tab; done
xdotool type --delay 20 "2002"
xdotool key Tab
xdotool type --delay 20 "200"
xdotool key Return
sleep 0.3
xdotool key Tab
xdotool key ctrl+a ctrl+c
sleep 0.2
slot=$(xclip -o -selection clipboard 2>/dev/null || true)
import -window root "$shot"
[ "$slot" = 2 ] || fail "the keyboard-only calculation gave slot '$slot', expected 2"

kill -0 "$app" 2>/dev/null || fail "beltrix is no longer running"
echo "$size at $scale: frame ($frame_left,$frame_top)-($frame_right,$frame_bottom) inside; 2002/200 from the keyboard gives slot 2 (screenshot: $shot)"
