#!/bin/bash
# The editor's clipboard on a virtual X display: a selection copied in the editor reaches another desktop
# program (xclip) and a second editor process, and a picture that another program copied pastes into the
# editor as a new image. Pictures are compared pixel by pixel with ImageMagick.
# Usage: desktop_clipboard_test.sh LAUNCHER
set -u
launcher=$1
work=$(mktemp -d)
pids=()
cleanup()
{
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*"
    [ -n "${PICTORIX_SCREENSHOTS:-}" ] && import -window root "$PICTORIX_SCREENSHOTS/desktop-clipboard-failed.png" 2>/dev/null
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
    exit 1
}

source "$(dirname "$(readlink -f "$0")")/../../support/virtual_display.sh"
start_virtual_display 1024x768x24 || fail "no virtual display"
pids+=("$xvfb_pid")

convert -size 60x40 gradient:red-blue -fill yellow -draw "rectangle 10,10 30,25" -type TrueColor BMP3:"$work/source.bmp"
convert -size 50x30 gradient:green-white -fill black -draw "circle 25,15 30,20" -type TrueColor -depth 8 "$work/other.png"

# Starts an editor in its own home; its desktop window goes to $started.
start()
{
    local home=$work/$1
    shift
    mkdir -p "$home"
    PICTORIX_HOME=$home "$launcher" "$@" >"$home.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    started=
    for _ in $(seq 100); do
        started=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
        [ -n "$started" ] && { sleep 1; return 0; }
        sleep 0.1
    done
    return 1
}
focus()
{
    # Without a window manager a window is raised and given the keyboard by hand.
    xdotool windowraise "$1"
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    sleep 0.3
}
same()
{
    local differ
    differ=$(compare -quiet -metric AE "$1" "$2" null: 2>&1)
    [ "$differ" = 0 ] || { echo "$1 and $2: $differ pixels differ" >&2; identify -quiet "$1" "$2" >&2; return 1; }
}

# Saves the active document through Save As, in the type it offers first (TIFF), as C:\NAME of the given
# home; prints the host file.
save_as()
{
    local win=$1 home=$work/$2 name=$3
    focus "$win"
    xdotool key alt+f
    sleep 0.3
    xdotool key v
    sleep 1
    xdotool type --delay 30 "C:\\$name"
    xdotool key Return
    sleep 0.7
    xdotool key Return # Yes: create the file
    for _ in $(seq 50); do
        local file
        file=$(find "$home/C" -maxdepth 1 -iname "$name" | head -1)
        [ -n "$file" ] && [ -s "$file" ] && { sleep 0.5; echo "$file"; return 0; }
        sleep 0.1
    done
    return 1
}

paste_as_new()
{
    focus "$1"
    xdotool key alt+e
    sleep 0.3
    xdotool key n
    sleep 1
}

# The first editor opens the picture at the top left of its window; the second starts empty, so its Edit
# menu is grey until a picture is on the clipboard, and it must hear of the copy to offer the paste.
start a "$work/source.bmp" || fail "the first editor made no window"
first=$started
start b || fail "the second editor made no window"
second=$started
focus "$second"
xdotool key Escape
sleep 0.5

# A drag beyond the picture's corner selects it all.
focus "$first"
xdotool mousemove --window "$first" 4 42 mousedown 1 mousemove --window "$first" 30 60 \
    mousemove --window "$first" 90 110 mouseup 1
sleep 0.5
xdotool key ctrl+c
sleep 1
xclip -o -selection clipboard -t image/png >"$work/copied.png" 2>/dev/null || fail "the desktop has no picture"
same "$work/source.bmp" "$work/copied.png" || fail "the desktop's picture is not the selection"

# The second editor process pastes what the first copied.
paste_as_new "$second"
saved=$(save_as "$second" b FROMA.TIF) || fail "the second editor saved no pasted picture"
same "$work/source.bmp" "$saved" || fail "the second editor pasted another picture"

# Another program's picture pastes into the first editor.
xclip -selection clipboard -t image/png -i "$work/other.png" 2>/dev/null
sleep 0.5
paste_as_new "$first"
saved=$(save_as "$first" a PASTED.TIF) || fail "the editor saved no picture pasted from the desktop"
same "$work/other.png" "$saved" || fail "the picture pasted from the desktop differs"
if [ -n "${PICTORIX_SCREENSHOTS:-}" ]; then
    import -window root "$PICTORIX_SCREENSHOTS/desktop-clipboard.png" 2>/dev/null
fi
echo "PASS"
