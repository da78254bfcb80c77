#!/bin/bash
# Works the desktop host through a virtual X display: keys, a click and a double click, the clipboard both ways,
# the window's title, what a busy program draws, resizing and closing. Usage: qt_host_test.sh PROBE
set -u
probe=$1
work=$(mktemp -d)
trap 'kill $probe_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$(readlink -f "$0")")/../../support/virtual_display.sh"
start_virtual_display 1280x1024x24 || { echo "FAIL: no virtual display"; exit 1; }
export PICTORIX_HOME=$work/home
mkdir -p "$PICTORIX_HOME"
"$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
fail() { echo "FAIL: $*"; echo "--- probe said:"; cat "$work/out"; cat "$work/err"; exit 1; }
wait_for() { for _ in $(seq 100); do grep -q "$1" "$work/out" && return 0; sleep 0.1; done; fail "no \"$1\""; }
wait_for '^ready'
win=$(xdotool search --sync --name '^Probe$' | head -1)
[ -n "$win" ] || fail "no window titled Probe"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 0.3
xdotool type --delay 50 "ab"
wait_for '^char b'
grep -q '^char a' "$work/out" || fail "no char a"
xdotool mousemove --window "$win" 30 40 click 1
wait_for '^click 30,40'
# A double click is one press and one double click, with no press after it.
sleep 0.6
xdotool mousemove --window "$win" 50 60 click --repeat 2 --delay 80 1
wait_for '^double 50,60'
sleep 0.3
[ "$(grep -c '^click 50,60' "$work/out")" = 1 ] || fail "a double click gave $(grep -c '^click 50,60' "$work/out") presses"
xdotool key F2
sleep 0.5
[ "$(xclip -o -selection clipboard 2>/dev/null)" = "pictorix text" ] || fail "the desktop clipboard does not hold our text"
printf 'from the desktop' | xclip -selection clipboard
sleep 0.3
xdotool key F3
wait_for '^paste from the desktop'
# What a busy program draws reaches the window while it only peeks at its queue.
xdotool key F5
wait_for '^busy'
sleep 0.5
pixel=$(import -window "$win" -crop 1x1+40+40 -depth 8 txt:- 2>/dev/null | tail -1)
case "$pixel" in *"(255,0,0)"*) ;; *) fail "the window did not show what the busy program drew: $pixel" ;; esac
xdotool key F6
wait_for '^idle'
xdotool windowsize --sync "$win" 900 700 2>/dev/null
sleep 0.5
xdotool key F4
wait_for '^client 900x700'
if [ -n "${PICTORIX_SCREENSHOTS:-}" ] && command -v import >/dev/null; then
    import -window "$win" "$PICTORIX_SCREENSHOTS/qt-host.png" 2>/dev/null
fi
xdotool key alt+F4
wait_for '^close'
wait_for '^quit'
echo "PASS"
